#pragma once
// The home screen's calls into the publisher's self-promotion (first-login
// flag, published version, icon and video ads), kept in one place. Until the
// self-promotion component exists this is a stand-in with the same answers a
// fresh install gives: the first home screen of a run is the first login,
// and no version is published.
#include <string>
#include <vector>

#include "platform/engine/core/object.h"

class MyIconAD;
class MyVideoAD;

namespace HomeSelfPromo {
// MyAds.isFirstLogin: true on the first call of a run; the call clears it.
bool TakeFirstLogin();
// MyAds.version: the published version, empty when unknown.
std::string Version();
void ShowVideo(const bb::Ref<MyVideoAD>& video);
void HideVideo(const bb::Ref<MyVideoAD>& video);
void ShowIcon(const bb::Ref<MyIconAD>& icon);
void HideIcon(const bb::Ref<MyIconAD>& icon);

// Stand-in state; `shown` lists the ads on screen ("video", "icon") for the scene tests.
struct StandIn {
  static inline bool isFirstLogin = true;
  static inline std::string version;
  static inline std::vector<std::string> shown;
};
// A new run: first login again, nothing shown.
void ResetForNewRun();
}  // namespace HomeSelfPromo
