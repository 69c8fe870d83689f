#pragma once
// How the test network answers: one behaviour per placement, looked up by
// placement id first and by ad format second. Plain data, filled from the
// settings or from a JSON object.
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace bb::mediation {

enum class AdFormat { Rewarded, Interstitial, Banner };

struct PlacementBehaviour {
  bool fill = true;               // a load ends with an ad (else: no fill)
  float loadDelay = 1.0f;         // seconds from a load request to its answer
  float seconds = 5.0f;           // full-screen: how long the video plays
  bool reward = true;             // rewarded: the video grants its reward at its end
  float impressionInterval = 30;  // banner: seconds between impressions while visible (<= 0: only on show)
  float retryDelay = 10;          // auto-load: seconds before a failed load is tried again
  bool failShow = false;          // every show of a ready ad fails
  bool failRefresh = false;       // banner: every refresh fails instead of showing an impression
  bool rewardFlagOnly = false;    // rewarded: close says isReward true though no reward event came
};

struct TestAdProfile {
  PlacementBehaviour rewarded{};
  PlacementBehaviour interstitial{};
  PlacementBehaviour banner{};
  std::map<std::string, PlacementBehaviour> placements;  // by placement id

  const PlacementBehaviour& For(const std::string& placementId, AdFormat format) const;
  // A placement id, or a format name ("rewarded", "interstitial", "banner").
  PlacementBehaviour& Entry(const std::string& key);
  const PlacementBehaviour* Find(const std::string& key) const;
};

const char* FormatName(AdFormat format);

// Overlays the fields present in `json` on `inout`. On a wrong type nothing
// changes, `error` says why and false is returned.
bool ParsePlacementBehaviour(const nlohmann::json& json, PlacementBehaviour& inout, std::string* error = nullptr);

// {"rewarded": {...}, "video": {...}, "<placement id>": {...}}. Names found in
// `aliases` (for example "video" -> its placement id) address that id; format
// names set the format's default; any other key is taken as a placement id.
// On any error `inout` is left as it was.
bool ParseTestAdProfile(const nlohmann::json& json, TestAdProfile& inout,
                        const std::map<std::string, std::string>& aliases = {}, std::string* error = nullptr);

}  // namespace bb::mediation
