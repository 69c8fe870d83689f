/*
 * Translates the game's events into analytics SDK calls and keeps no state of its own. Level
 * events become progression events keyed by the level name. Ad events combine a fixed action and
 * ad type with the caller's SDK name and placement, and events of the rewarded offer's interface
 * become design events whose id is built as text.
 */
#include "game/ads/pell_events.h"

#include "platform/sdk/analytics/analytics.h"

using namespace bb::analytics;

namespace PellSDK {

void PellEvents::LogLevelStartEvent(const std::string& levelName) {
  Analytics::AddProgressionEvent(ProgressionStatus::Start, levelName);
}
void PellEvents::LogLevelCompleteEvent(const std::string& levelName) {
  Analytics::AddProgressionEvent(ProgressionStatus::Complete, levelName);
}
void PellEvents::LogLevelFailEvent(const std::string& levelName) {
  Analytics::AddProgressionEvent(ProgressionStatus::Fail, levelName);
}

// In the ad methods the action and the ad type are fixed by the method, so a caller picks them by
// picking the method; only the two strings vary.
void PellEvents::LogRwdAdShow(const std::string& sdkName, const std::string& placement) {
  Analytics::AddAdEvent(AdAction::Show, AdType::RewardedVideo, sdkName, placement);
}
void PellEvents::LogVdoAdShow(const std::string& sdkName, const std::string& placement) {
  Analytics::AddAdEvent(AdAction::Show, AdType::Video, sdkName, placement);
}
void PellEvents::LogIntAdShow(const std::string& sdkName, const std::string& placement) {
  Analytics::AddAdEvent(AdAction::Show, AdType::Interstitial, sdkName, placement);
}
// A failed show has an action of its own, so it does not add to the Show events.
void PellEvents::LogRwdAdFailedShow(const std::string& sdkName, const std::string& placement) {
  Analytics::AddAdEvent(AdAction::FailedShow, AdType::RewardedVideo, sdkName, placement);
}
void PellEvents::LogVdoAdFailedShow(const std::string& sdkName, const std::string& placement) {
  Analytics::AddAdEvent(AdAction::FailedShow, AdType::Video, sdkName, placement);
}
void PellEvents::LogIntAdFailedShow(const std::string& sdkName, const std::string& placement) {
  Analytics::AddAdEvent(AdAction::FailedShow, AdType::Interstitial, sdkName, placement);
}
void PellEvents::LogRwdAdClick(const std::string& sdkName, const std::string& placement) {
  Analytics::AddAdEvent(AdAction::Clicked, AdType::RewardedVideo, sdkName, placement);
}
void PellEvents::LogVdoAdClick(const std::string& sdkName, const std::string& placement) {
  Analytics::AddAdEvent(AdAction::Clicked, AdType::Video, sdkName, placement);
}
void PellEvents::LogIntAdClick(const std::string& sdkName, const std::string& placement) {
  Analytics::AddAdEvent(AdAction::Clicked, AdType::Interstitial, sdkName, placement);
}
void PellEvents::LogBnrAdClick(const std::string& sdkName, const std::string& placement) {
  Analytics::AddAdEvent(AdAction::Clicked, AdType::Banner, sdkName, placement);
}
// Completion is reported as RewardReceived, the one place that uses this action.
void PellEvents::LogRwdAdComplete(const std::string& sdkName, const std::string& placement) {
  Analytics::AddAdEvent(AdAction::RewardReceived, AdType::RewardedVideo, sdkName, placement);
}

// The placement becomes the last part of the id: "shop" gives "RwdUI:Show:shop". An empty
// placement would leave the id ending in a colon.
void PellEvents::LogRwdUIShow(const std::string& placement) { Analytics::AddDesignEvent("RwdUI:Show:" + placement); }
// One click sends two records, a design event beside the matching Show event and an ad click. The
// ad click carries a fixed SDK name, because the caller passes only a placement.
void PellEvents::LogRwdUIClicked(const std::string& placement) {
  Analytics::AddDesignEvent("RwdUI:Clicked:" + placement);
  Analytics::AddAdEvent(AdAction::Clicked, AdType::RewardedVideo, "momoyu", placement);
}

}  // namespace PellSDK
