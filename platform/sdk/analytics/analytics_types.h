#pragma once
// The analytics SDK's vocabulary and set-up.
#include <string>

namespace bb::analytics {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Show, Clicked, FailedShow, RewardReceived };
enum class AdType { RewardedVideo, Video, Interstitial, Banner };

// Texts written in the records.
const char* ToText(ProgressionStatus status);
const char* ToText(AdAction action);
const char* ToText(AdType type);

struct AnalyticsSettings {
  std::string dataFolder;           // the records go to <dataFolder>/analytics.jsonl; empty: memory only
  std::string remoteConfigSource;   // a JSON file or an http(s) address; empty: no remote configuration
  double remoteConfigInterval = 0;  // seconds between re-reads of the source; 0: read once
};

inline constexpr const char* kRecordsFileName = "analytics.jsonl";

}  // namespace bb::analytics
