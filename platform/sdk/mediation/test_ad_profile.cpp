/*
 * Holds the lookup of a placement's behaviour and the JSON overlay that fills it. Lookup tries the
 * placement's own entry first and falls back to the default of its format. Parsing works on a copy
 * at both levels, one placement and the whole profile, and writes it back only once everything has
 * been read, so a bad field deep in the JSON leaves the caller's data untouched. The error text
 * gains the failing key on its way up.
 */
#include "platform/sdk/mediation/test_ad_profile.h"

#include <nlohmann/json.hpp>

namespace bb::mediation {

namespace {

bool IsFormatKey(const std::string& key) { return key == "rewarded" || key == "interstitial" || key == "banner"; }

// Overlays one field: an absent key is a success and leaves `out` as it was, while a present null
// counts as a wrong type. Numbers must be zero or more, so JSON can only ask for the "only on
// show" banner interval with 0.
template <class T>
bool ReadField(const nlohmann::json& json, const char* key, T& out, std::string* error) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  if constexpr (std::is_same_v<T, bool>) {
    if (!it->is_boolean()) {
      if (error) *error = std::string("\"") + key + "\" must be true or false";
      return false;
    }
    out = it->get<bool>();
  } else {
    if (!it->is_number()) {
      if (error) *error = std::string("\"") + key + "\" must be a number";
      return false;
    }
    double v = it->get<double>();
    if (v < 0) {
      if (error) *error = std::string("\"") + key + "\" must not be negative";
      return false;
    }
    out = static_cast<T>(v);
  }
  return true;
}

}  // namespace

const char* FormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Banner: return "banner";
  }
  return "?";
}

// An entry is a full set of values, not a patch, so changing a format default later does not reach
// placements that already have one.
const PlacementBehaviour& TestAdProfile::For(const std::string& placementId, AdFormat format) const {
  auto it = placements.find(placementId);
  if (it != placements.end()) return it->second;
  switch (format) {
    case AdFormat::Rewarded: return rewarded;
    case AdFormat::Interstitial: return interstitial;
    case AdFormat::Banner: return banner;
  }
  return interstitial;
}

// Creates an unknown id with the struct's built-in values, not with the interstitial default that
// ParseTestAdProfile copies. Use Find to look without inserting.
PlacementBehaviour& TestAdProfile::Entry(const std::string& key) {
  if (key == "rewarded") return rewarded;
  if (key == "interstitial") return interstitial;
  if (key == "banner") return banner;
  return placements[key];
}

// The pointer aims into this profile and is null for an unknown id; format names always resolve.
const PlacementBehaviour* TestAdProfile::Find(const std::string& key) const {
  if (key == "rewarded") return &rewarded;
  if (key == "interstitial") return &interstitial;
  if (key == "banner") return &banner;
  auto it = placements.find(key);
  return it == placements.end() ? nullptr : &it->second;
}

// Keys that match no field are ignored without an error, so a misspelt name has no effect.
bool ParsePlacementBehaviour(const nlohmann::json& json, PlacementBehaviour& inout, std::string* error) {
  if (!json.is_object()) {
    if (error) *error = "a placement's behaviour must be an object";
    return false;
  }
  PlacementBehaviour b = inout;
  if (!ReadField(json, "fill", b.fill, error) || !ReadField(json, "loadDelay", b.loadDelay, error) ||
      !ReadField(json, "seconds", b.seconds, error) || !ReadField(json, "reward", b.reward, error) ||
      !ReadField(json, "impressionInterval", b.impressionInterval, error) ||
      !ReadField(json, "retryDelay", b.retryDelay, error) || !ReadField(json, "failShow", b.failShow, error) ||
      !ReadField(json, "failRefresh", b.failRefresh, error) ||
      !ReadField(json, "rewardFlagOnly", b.rewardFlagOnly, error))
    return false;
  inout = b;
  return true;
}

bool ParseTestAdProfile(const nlohmann::json& json, TestAdProfile& inout,
                        const std::map<std::string, std::string>& aliases, std::string* error) {
  if (!json.is_object()) {
    if (error) *error = "the test-ad profile must be an object";
    return false;
  }
  TestAdProfile p = inout;
  // Format defaults first, so a placement entry starts from its format's values.
  for (const char* pass : {"formats", "placements"}) {
    for (auto it = json.begin(); it != json.end(); ++it) {
      const std::string& key = it.key();
      auto alias = aliases.find(key);
      // An alias wins over a format name: if `aliases` maps "banner" to an id, that key changes
      // the id's entry and not the banner default.
      bool format = alias == aliases.end() && IsFormatKey(key);
      if (format != (std::string(pass) == "formats")) continue;
      std::string target = alias != aliases.end() ? alias->second : key;
      if (target.empty()) {
        if (error) *error = "\"" + key + "\" names no placement";
        return false;
      }
      PlacementBehaviour* entry = nullptr;
      if (format) {
        entry = &p.Entry(key);
      } else {
        // An id already stored keeps its values and gets only the new fields on top. Two keys that
        // lead to the same id overlay one after the other.
        auto found = p.placements.find(target);
        if (found == p.placements.end()) {
          // A new id starts from the interstitial default: the game's only extra placement is one.
          found = p.placements.emplace(target, p.interstitial).first;
        }
        entry = &found->second;
      }
      std::string why;
      if (!ParsePlacementBehaviour(*it, *entry, &why)) {
        // Reports the key as written in the JSON, not the id behind the alias, for example: video:
        // "fill" must be true or false.
        if (error) *error = key + ": " + why;
        return false;
      }
    }
  }
  inout = p;
  return true;
}

}  // namespace bb::mediation
