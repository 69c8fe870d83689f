#pragma once
// The game's settings: one JSON file over defaults compiled into the game.
// An unknown key is warned about; a value of the wrong type is refused (the
// default stays). Secret values are never written to the log.
#include <cstdint>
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
  double httpTimeoutSeconds = 10.0;  // per connect and per read; clamped to 0.1-300 s
  // A whole request (connection, redirects, headers, body) ends after this long; clamped to 0.1-3600 s.
  double httpDeadlineSeconds = 60.0;
  // The largest body taken per kind of download; a bigger one is refused.
  int64_t httpMaxTextBytes = 64 * 1024;
  int64_t httpMaxImageBytes = 4 * 1024 * 1024;
  int64_t httpMaxVideoBytes = 64 * 1024 * 1024;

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

  // Application.
  std::string applicationIdentifier = "com.boneblast.game";
  std::string version = "1.0.0";
  // The newest released version, set per build; the home screen offers an update when it differs. Empty: unknown.
  std::string publishedVersion;
  std::string languageOverride;  // a language name ("German") or a locale ("de_DE"); empty: the system's
  std::string dataFolder;        // empty: the XDG data folder
  std::string cacheFolder;       // empty: the XDG cache folder (or <dataFolder>/cache)
  int targetFrameRate = 60;

  // The process-wide settings.
  static Settings& Get();
  // Back to the compiled-in defaults.
  static void Reset();
  // Replace the settings with defaults overlaid by the JSON. On a parse error
  // the previous settings stay and false is returned.
  static bool LoadJson(const std::string& text);
  // With `problem`, a failure is not logged but described there (the caller logs one line).
  static bool LoadFile(const std::string& path, std::string* problem = nullptr);
};

}  // namespace bb
