/*
 * Gives the fixed texts by which progression, ad action and ad type values appear in the records.
 */
#include "platform/sdk/analytics/analytics_types.h"

namespace bb::analytics {

const char* ToText(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  // Reached only by a value outside the enumerators, such as a cast integer. With no default label
  // in the switch, compilers can warn when a new enumerator lacks its text.
  return "?";
}

const char* ToText(AdAction action) {
  switch (action) {
    case AdAction::Show: return "show";
    case AdAction::Clicked: return "clicked";
    case AdAction::FailedShow: return "failedShow";
    case AdAction::RewardReceived: return "rewardReceived";
  }
  return "?";
}

const char* ToText(AdType type) {
  switch (type) {
    case AdType::RewardedVideo: return "rewardedVideo";
    case AdType::Video: return "video";
    case AdType::Interstitial: return "interstitial";
    case AdType::Banner: return "banner";
  }
  return "?";
}

}  // namespace bb::analytics
