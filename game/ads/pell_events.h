/*
 * Declares the event calls for level progress, for ads and for the rewarded offer's interface.
 * They take plain strings and return nothing, so callers need no SDK types and get no word of
 * whether an event was accepted.
 */
#pragma once
// The game's one door to the analytics SDK for events: one operation per kind
// of event, so no other code builds analytics records itself.
#include <string>

#include "game/util/singleton.h"

namespace PellSDK {

class PellEvents : public Singleton<PellEvents> {
 public:
  void LogLevelStartEvent(const std::string& levelName);
  void LogLevelCompleteEvent(const std::string& levelName);
  void LogLevelFailEvent(const std::string& levelName);

  // Both parameters have the same type, so swapped arguments still compile: the SDK name comes
  // first, then the placement.
  void LogRwdAdShow(const std::string& sdkName, const std::string& placement);
  void LogVdoAdShow(const std::string& sdkName, const std::string& placement);
  void LogIntAdShow(const std::string& sdkName, const std::string& placement);
  void LogRwdAdFailedShow(const std::string& sdkName, const std::string& placement);
  void LogVdoAdFailedShow(const std::string& sdkName, const std::string& placement);
  void LogIntAdFailedShow(const std::string& sdkName, const std::string& placement);
  void LogRwdAdClick(const std::string& sdkName, const std::string& placement);
  void LogVdoAdClick(const std::string& sdkName, const std::string& placement);
  void LogIntAdClick(const std::string& sdkName, const std::string& placement);
  // For banners only the click is reported; there is no show or failure call.
  void LogBnrAdClick(const std::string& sdkName, const std::string& placement);
  void LogRwdAdComplete(const std::string& sdkName, const std::string& placement);

  // These two concern the offer in the game's interface, before an ad network is involved, hence
  // no SDK name.
  void LogRwdUIShow(const std::string& placement);
  void LogRwdUIClicked(const std::string& placement);
};

}  // namespace PellSDK
