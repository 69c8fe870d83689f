/*
 * Turns settings text into live values for the game and the engine together. A load builds a list
 * of keys bound to the fields of two fresh objects, lets the JSON reader fill them, and then moves
 * both over the process-wide ones; a failure in reading or parsing stops before that move. Text
 * and file loads share this path and differ in how they report a problem. References from Get stay
 * valid across loads and resets, because the single object is assigned to and never replaced.
 */
#include "game/settings/settings.h"

#include "platform/engine/core/log.h"
#include "platform/engine/io/engine_settings.h"
#include "platform/engine/io/settings_reader.h"

namespace bb {

namespace {

Settings& Global() {
  static Settings s;
  return s;
}

// Binds the keys of one placement: "banner" gives testAds.banner.fill, testAds.banner.reward and
// testAds.banner.seconds, the last with the bounds 0 and 3600.
void AddTestAd(SettingsKeys& keys, const std::string& placement, TestAdBehaviour& b) {
  keys.push_back(FlagKey("testAds." + placement + ".fill", b.fill));
  keys.push_back(FlagKey("testAds." + placement + ".reward", b.reward));
  keys.push_back(ClampedKey("testAds." + placement + ".seconds", b.seconds, 0.0, 3600.0));
}

// The keys write into the fields of s, so s has to outlive the returned list and stay in place
// until the reading is done.
SettingsKeys GameKeys(Settings& s) {
  SettingsKeys keys = {
      TextKey("channel", s.channel),
      TextKey("storeUrl", s.storeUrl),
      TextKey("publisherUrl", s.publisherUrl),
      TextKey("stores.taptap", s.taptapStoreUrl),
      TextKey("stores.hykb", s.hykbStoreUrl),
      TextKey("privacyUrl", s.privacyUrl),
      TextKey("termsUrl", s.termsUrl),
      TextKey("timeServerUrl", s.timeServerUrl),
      TextKey("ads.appId", s.adAppId),
      TextKey("ads.appKey", s.adAppKey),
      TextKey("ads.bannerId", s.bannerId),
      TextKey("ads.interstitialId", s.interstitialId),
      TextKey("ads.rewardedId", s.rewardedId),
      TextKey("ads.videoId", s.videoId),
      TextKey("remoteConfigSource", s.remoteConfigSource),
      TextKey("antiAddiction.gameId", s.antiAddictionGameId),
      TextKey("antiAddiction.contact", s.antiAddictionContact),
      TextKey("antiAddiction.defaultPassword", s.antiAddictionDefaultPassword),
      IntegerKey("antiAddiction.verdict", s.antiAddictionVerdict),
      NumberKey("antiAddiction.verdictSeconds", s.antiAddictionVerdictSeconds),
      TextKey("publishedVersion", s.publishedVersion),
      IntegerKey("showFps", s.showFps),
  };
  AddTestAd(keys, "banner", s.testBanner);
  AddTestAd(keys, "interstitial", s.testInterstitial);
  AddTestAd(keys, "rewarded", s.testRewarded);
  AddTestAd(keys, "video", s.testVideo);
  return keys;
}

// Both parts are read into fresh copies and replace the current ones only when the text parses.
bool LoadText(const std::string& text, std::string& problem) {
  Settings game;
  EngineSettings engine;
  SettingsKeys keys = GameKeys(game);
  SettingsKeys engineKeys = EngineSettingsKeys(engine);
  keys.insert(keys.end(), engineKeys.begin(), engineKeys.end());
  if (!ReadSettingsJson(text, keys, problem)) return false;
  // Reached only after the whole text has parsed. Since game and engine started as fresh objects,
  // a key left out of the text goes back to its compiled-in default and does not keep its former
  // value.
  Global() = std::move(game);
  EngineSettings::Get() = std::move(engine);
  return true;
}

}  // namespace

Settings& Settings::Get() { return Global(); }

void Settings::Reset() {
  Global() = Settings{};
  EngineSettings::Reset();
}

bool Settings::LoadJson(const std::string& text) {
  std::string problem;
  if (LoadText(text, problem)) return true;
  Debug::LogError("Settings: " + problem + "; keeping the current settings");
  return false;
}

bool Settings::LoadFile(const std::string& path, std::string* problem) {
  std::string why;
  std::optional<std::string> text = ReadSettingsFile(path);
  if (text && LoadText(*text, why)) return true;
  // text tells the two failures apart: if it is set, the parser's reason is in why; if not, the
  // file could not be read and why is still empty.
  if (problem)
    *problem = text ? why : "cannot read it";
  else if (text)
    Debug::LogError("Settings: " + why + "; keeping the current settings");
  else
    Debug::LogError("Settings: cannot read " + path + "; keeping the current settings");
  return false;
}

}  // namespace bb
