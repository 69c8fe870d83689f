/*
 * Turns a JSON text or file into the process-wide settings. A table pairs each dotted key with a
 * function that checks a JSON value's type and writes it into one member of a Settings object.
 * Loading parses the text, walks its nested objects while joining their names with dots, and looks
 * each joined name up in the table. The walk fills a fresh object that replaces the shared one
 * only at the end, so a text that does not parse changes nothing. A single bad key costs only a
 * warning, and the load still succeeds.
 */
#include "platform/engine/io/settings.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/engine/core/log.h"
#include "platform/engine/io/bounded_json.h"

namespace bb {

namespace {

using Json = nlohmann::json;

// One settable key: its dotted name, and how to take a JSON value (false: wrong type).
struct Field {
  // Not owned: the text must outlive the table. Literals do, and AddTestAd keeps its composed
  // names in a static deque.
  const char* key;
  // Writes to the object only when it returns true, so a refused value leaves the member as it
  // was.
  std::function<bool(Settings&, const Json&)> take;
};

// The setter captures a pointer to member, not an address, so the same table can fill a local
// Settings before it becomes the shared one.
Field Text(const char* key, std::string Settings::*m) {
  return {key, [m](Settings& s, const Json& v) {
            if (!v.is_string()) return false;
            s.*m = v.get<std::string>();
            return true;
          }};
}
// Takes whole numbers as well as fractions: both 10 and 10.5 pass.
Field Number(const char* key, double Settings::*m) {
  return {key, [m](Settings& s, const Json& v) {
            if (!v.is_number()) return false;
            s.*m = v.get<double>();
            return true;
          }};
}
// The type test comes first because get on a string or an object would throw. A fraction such as
// 1024.0 is refused too.
Field ByteCount(const char* key, int64_t Settings::*m) {
  return {key, [m](Settings& s, const Json& v) {
            if (!v.is_number_integer() || v.get<int64_t>() < 0) return false;
            s.*m = v.get<int64_t>();
            return true;
          }};
}
// JSON booleans and fractions are not integers here, so "showFps": true and "targetFrameRate":
// 60.0 are both refused; they must be written 1 and 60.
Field Integer(const char* key, int Settings::*m) {
  return {key, [m](Settings& s, const Json& v) {
            if (!v.is_number_integer()) return false;
            s.*m = v.get<int>();
            return true;
          }};
}
// Adds three keys for one placement: "banner" gives testAds.banner.fill, testAds.banner.reward and
// testAds.banner.seconds, all writing into the member behind m. The names stay in the static deque
// for the whole run, so this belongs in the one-time build of the table.
void AddTestAd(std::vector<Field>& out, const std::string& placement, TestAdBehaviour Settings::*m) {
  // Keeps the key texts alive; a deque never moves its strings, so the c_str()
  // pointers stay valid (short texts would live inside a vector's moved elements).
  static std::deque<std::string> names;
  names.push_back("testAds." + placement + ".fill");
  out.push_back({names.back().c_str(), [m](Settings& s, const Json& v) {
                   if (!v.is_boolean()) return false;
                   (s.*m).fill = v.get<bool>();
                   return true;
                 }});
  names.push_back("testAds." + placement + ".reward");
  out.push_back({names.back().c_str(), [m](Settings& s, const Json& v) {
                   if (!v.is_boolean()) return false;
                   (s.*m).reward = v.get<bool>();
                   return true;
                 }});
  names.push_back("testAds." + placement + ".seconds");
  // Out-of-range numbers are pulled in rather than refused: -5 becomes 0 and 5000 becomes 3600.
  out.push_back({names.back().c_str(), [m](Settings& s, const Json& v) {
                   if (!v.is_number()) return false;
                   // A float cannot hold every double: out of range would be undefined.
                   (s.*m).seconds = static_cast<float>(std::clamp(v.get<double>(), 0.0, 3600.0));
                   return true;
                 }});
}

const std::vector<Field>& Fields() {
  // Built once, on the first call, and not changed afterwards, which keeps the pointers FindField
  // returns valid.
  static const std::vector<Field> fields = [] {
    std::vector<Field> f = {
        Text("channel", &Settings::channel),
        Text("storeUrl", &Settings::storeUrl),
        Text("publisherUrl", &Settings::publisherUrl),
        Text("stores.taptap", &Settings::taptapStoreUrl),
        Text("stores.hykb", &Settings::hykbStoreUrl),
        Text("privacyUrl", &Settings::privacyUrl),
        Text("termsUrl", &Settings::termsUrl),
        Text("timeServerUrl", &Settings::timeServerUrl),
        Number("httpTimeoutSeconds", &Settings::httpTimeoutSeconds),
        Number("httpDeadlineSeconds", &Settings::httpDeadlineSeconds),
        ByteCount("httpMaxTextBytes", &Settings::httpMaxTextBytes),
        ByteCount("httpMaxImageBytes", &Settings::httpMaxImageBytes),
        ByteCount("httpMaxVideoBytes", &Settings::httpMaxVideoBytes),
        Text("ads.appId", &Settings::adAppId),
        Text("ads.appKey", &Settings::adAppKey),
        Text("ads.bannerId", &Settings::bannerId),
        Text("ads.interstitialId", &Settings::interstitialId),
        Text("ads.rewardedId", &Settings::rewardedId),
        Text("ads.videoId", &Settings::videoId),
        Text("remoteConfigSource", &Settings::remoteConfigSource),
        Text("antiAddiction.gameId", &Settings::antiAddictionGameId),
        Text("antiAddiction.contact", &Settings::antiAddictionContact),
        Text("antiAddiction.defaultPassword", &Settings::antiAddictionDefaultPassword),
        Integer("antiAddiction.verdict", &Settings::antiAddictionVerdict),
        Number("antiAddiction.verdictSeconds", &Settings::antiAddictionVerdictSeconds),
        Text("applicationIdentifier", &Settings::applicationIdentifier),
        Text("version", &Settings::version),
        Text("publishedVersion", &Settings::publishedVersion),
        Text("languageOverride", &Settings::languageOverride),
        Text("dataFolder", &Settings::dataFolder),
        Text("cacheFolder", &Settings::cacheFolder),
        Integer("targetFrameRate", &Settings::targetFrameRate),
        Integer("showFps", &Settings::showFps),
    };
    AddTestAd(f, "banner", &Settings::testBanner);
    AddTestAd(f, "interstitial", &Settings::testInterstitial);
    AddTestAd(f, "rewarded", &Settings::testRewarded);
    AddTestAd(f, "video", &Settings::testVideo);
    return f;
  }();
  return fields;
}

// Exact, case-sensitive match by linear scan; null when the name is no complete key, which
// includes group names such as "ads".
const Field* FindField(const std::string& key) {
  for (const Field& f : Fields())
    if (key == f.key) return &f;
  return nullptr;
}

// Tells a group name from an unknown one. For "ads", the key "ads.appId" is longer, starts with
// "ads" and has a dot at index 3, so it matches; "ad" fails because index 2 holds an "s". The
// length test must come first, since it keeps that index inside the key.
bool IsPrefix(const std::string& key) {
  for (const Field& f : Fields()) {
    std::string_view k = f.key;
    if (k.size() > key.size() && k.substr(0, key.size()) == key && k[key.size()] == '.') return true;
  }
  return false;
}

// Messages name keys only, never values: some values are secrets.
void Apply(Settings& s, const Json& obj, const std::string& prefix) {
  // The default nlohmann object iterates in sorted key order. A flat "ads.appId" at the top level
  // is found as well as a nested one, and as it sorts after "ads", it wins when both are given.
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
    if (const Field* f = FindField(key)) {
      if (!f->take(s, it.value()))
        Debug::LogWarning("Settings: \"" + key + "\" has the wrong type; keeping its default");
    } else if (IsPrefix(key)) {
      // Only names that begin a known key are descended into, so the table bounds the recursion.
      // An unknown object gets one warning and its contents are not visited.
      if (it.value().is_object())
        Apply(s, it.value(), key);
      else
        Debug::LogWarning("Settings: \"" + key + "\" has the wrong type; keeping its default");
    } else {
      Debug::LogWarning("Settings: unknown key \"" + LogExcerpt(key) + "\"");
    }
  }
}

Settings& Global() {
  static Settings s;
  return s;
}

}  // namespace

Settings& Settings::Get() { return Global(); }
// Assigns in place, so a reference obtained from Get() stays valid and shows the defaults
// afterwards.
void Settings::Reset() { Global() = Settings{}; }

namespace {
bool LoadJsonText(const std::string& text, std::string* problem) {
  std::string why;
  std::optional<Json> j = ParseBoundedJson(text, {}, &why);
  // The position of the fault is added only for a syntax error, recognised by the parser's exact
  // message; changing that wording there would drop the position here.
  if (!j || !j->is_object()) {
    // Where a hand-edited file breaks, so it can be mended.
    why = j ? std::string("not a JSON object") : why + (why == "not valid JSON" ? WhereJsonBreaks(text) : "");
    if (problem)
      *problem = why;
    else
      Debug::LogError("Settings: " + why + "; keeping the current settings");
    return false;
  }
  // Starts from the defaults, not from the current values: after loading {"showFps": 1}, loading
  // {"targetFrameRate": 30} puts showFps back to 0.
  Settings s;
  Apply(s, *j, "");
  Global() = std::move(s);
  return true;
}
}  // namespace

bool Settings::LoadJson(const std::string& text) { return LoadJsonText(text, nullptr); }

// `problem` is written only on failure. Warnings about single keys still go to the log when it is
// given.
bool Settings::LoadFile(const std::string& path, std::string* problem) {
  std::optional<std::string> text = ReadFileHead(path, JsonLimits{}.maxBytes);
  if (!text) {
    if (problem)
      *problem = "cannot read it";
    else
      Debug::LogError("Settings: cannot read " + path + "; keeping the current settings");
    return false;
  }
  return LoadJsonText(*text, problem);
}

}  // namespace bb
