#pragma once
// The game's settings: one JSON file over defaults compiled into the game. The
// file also holds the engine's keys (EngineSettings); loading it fills both, and
// a broken file changes neither. Secret values are never written to the log.
#include <string>

namespace bb {

// How the stand-in ad network answers for one placement.
struct TestAdBehaviour {
  bool fill = true;      // an ad is ready when asked
  bool reward = true;    // a rewarded show grants its reward
  float seconds = 1.0f;  // how long a shown ad stays up
};

struct Settings {
  // Build channel and addresses.
  // The channel configuration's channel by name: "TapTap", "HYKB", "MoMoYu", "a233", "a4399".
  std::string channel = "TapTap";
  std::string storeUrl = "https://boneblast.example.com/store";
  std::string taptapStoreUrl = "https://boneblast.example.com/store/taptap";
  std::string hykbStoreUrl = "https://boneblast.example.com/store/hykb";
  std::string privacyUrl = "https://boneblast.example.com/privacy.html";
  std::string termsUrl = "https://boneblast.example.com/terms.html";
  std::string publisherUrl = "https://boneblast.example.com/promo";
  std::string timeServerUrl = "https://www.example.com/";

  // Ad-mediation account and placements.
  // The publisher's forms: "a" + 13 lowercase hex digits; the key 32 hex digits; placements "b" + 13.
  std::string adAppId = "a0000000000001";
  std::string adAppKey;  // secret
  std::string bannerId = "b0000000000001";
  std::string interstitialId = "b0000000000002";
  std::string rewardedId = "b0000000000003";
  std::string videoId = "b0000000000004";
  TestAdBehaviour testBanner;
  TestAdBehaviour testInterstitial;
  TestAdBehaviour testRewarded;
  TestAdBehaviour testVideo;

  // Remote configuration: a JSON file path or an http(s) address; empty: defaults only.
  std::string remoteConfigSource;

  // Anti-addiction login.
  std::string antiAddictionGameId = "0";
  std::string antiAddictionContact;
  std::string antiAddictionDefaultPassword;  // secret
  // What the stand-in anti-addiction SDK answers after a login, and how long it takes.
  int antiAddictionVerdict = 100;
  double antiAddictionVerdictSeconds = 1.0;
  int showFps = 0;  // 1 shows the frame-rate overlay in every scene

  // The newest released version, set per build; the home screen offers an update when it differs. Empty: unknown.
  std::string publishedVersion;

  // The process-wide settings.
  static Settings& Get();
  // The game's and the engine's settings back to the compiled-in defaults.
  static void Reset();
  // Replace the game's and the engine's settings with defaults overlaid by the
  // JSON. On a parse error the previous settings stay and false is returned.
  static bool LoadJson(const std::string& text);
  // With `problem`, a failure is not logged but described there (the caller logs one line).
  static bool LoadFile(const std::string& path, std::string* problem = nullptr);
};

}  // namespace bb
