/*
 * Runs the no-ads period from start to end. StartRemoveAdsNow sets and saves the flag, then one
 * coroutine fetches the time and stores it as the start, and a second fetches the time again and
 * counts down what is left. They share nowDateTime, noAdsLeftTimeSec and the saved start.
 * EndNoAdsPeriod clears the flag and brings a wanted banner back.
 */
#include "game/ads/ads.h"

#include <algorithm>
#include <cmath>

#include "game/ads/my_mediation_ads.h"
#include "game/settings/settings.h"
#include "game/state/saved_keys.h"
#include "platform/engine/io/http.h"
#include "platform/engine/io/prefs.h"

using namespace bb;

// Minutes reach two digits at 600 s, hence that bound: 599 gives "09:59" and 600 gives "10:00".
std::string NoAdsTimeText(int secondsLeft) {
  int m = secondsLeft / 60;
  int s = secondsLeft % 60;
  std::string minutes = (secondsLeft < 600 ? "0" : "") + std::to_string(m);
  std::string seconds = (s < 10 ? "0" : "") + std::to_string(s);
  return minutes + ":" + seconds;
}

void Ads::StartRemoveAdsNow() {
  noAds = 1;
  PlayerPrefs::SetInt(SavedKeys::noAds, 1);
  // The player was promised no ads: the banner goes at once, the screen's wish stays.
  if (myMediationAds) myMediationAds->HideBanner();
  StartCoroutine(IEStartRemoveAdsNow(), "IEStartRemoveAdsNow");
}

Routine Ads::IEStartRemoveAdsNow() {
  auto now = std::make_shared<std::optional<DateTime>>();
  co_await GetNetworkTime(now);
  if (!*now) co_return;
  noAdsStartTime = **now;
  // The seconds are dropped, so a start at 10:15:42 is stored as 10:15:00 and a 20-minute period
  // begins its count near 19:18.
  DateTime stored = noAdsStartTime.AddSeconds(-noAdsStartTime.second());
  PlayerPrefs::SetString(NO_ADS_START_TIME, stored.ToRoundTrip());
  // The start must be saved before this call, because the countdown reads it back from the
  // preferences.
  StartCoroutine(IEStartUpdateNoAdsLeftTime(), "IEStartUpdateNoAdsLeftTime");
}

void Ads::EndNoAdsPeriod() {
  // The flag has to fall before ShowBannerAd is called, which returns early while noAds is 1.
  noAds = 0;
  PlayerPrefs::SetInt(SavedKeys::noAds, 0);
  noAdsTimeText = "00:00";
  // The screen that still wants its banner gets it back.
  if (BannerNeedShow) ShowBannerAd();
}

Routine Ads::IEStartUpdateNoAdsLeftTime() {
  auto now = std::make_shared<std::optional<DateTime>>();
  co_await GetNetworkTime(now);
  if (!*now) co_return;

  noAds = PlayerPrefs::GetInt(SavedKeys::noAds, 0);
  if (noAds == 0) {
    noAdsTimeText = "00:00";
    PlayerPrefs::SetInt(SavedKeys::noAds, 0);
    co_return;
  }
  std::string startText = PlayerPrefs::GetString(NO_ADS_START_TIME);
  std::optional<DateTime> start;
  if (!startText.empty()) {
    start = DateTimeParse::RoundTrip(startText);
    if (!start)
      Debug::LogWarning("Ads: stored no-ads start \"" + startText + "\" is not a round-trip date; period ended");
  }
  if (!start) {
    EndNoAdsPeriod();
  } else {
    noAdsStartTime = *start;
    // GetNetworkTime has just set nowDateTime. The distance has no sign: a start 300 s before or
    // after it leaves 1200 - 300 = 900 s.
    double elapsed = std::nearbyint(std::fabs(nowDateTime - noAdsStartTime));  // halves to even
    double total = noAdsTime * 60.0;
    noAdsLeftTimeSec = elapsed < total ? static_cast<int>(total - elapsed) : 0;
    // A period already over when the count starts ends here, or ads would stay off for good.
    if (noAdsLeftTimeSec == 0) EndNoAdsPeriod();
  }
  while (noAdsLeftTimeSec > 0) {
    co_await WaitForSeconds{1};
    noAdsLeftTimeSec -= 1;
    if (noAdsLeftTimeSec == 0)
      EndNoAdsPeriod();
    else
      noAdsTimeText = NoAdsTimeText(noAdsLeftTimeSec);
  }
}

// Retries 1 to 6 give 1, 2, 4, 8, 16 and 32 s; the clamp holds lower and higher numbers at those
// ends.
float TimeRetryDelaySeconds(int retry) { return std::ldexp(1.0f, std::clamp(retry, 1, 6) - 1); }

Routine Ads::GetNetworkTime(std::shared_ptr<std::optional<DateTime>> out) {
  while (true) {
    auto request = Http::Get(Settings::Get().timeServerUrl);
    co_await WaitForRequest(request);
    if (request->result == HttpResult::ConnectionError || request->result == HttpResult::ProtocolError) {
      if (connectrionRetries < maxRetries) {
        ++connectrionRetries;
        Debug::Log("Ads: time request failed (" +
                   (request->responseCode ? std::to_string(request->responseCode) : request->error) + "), retry " +
                   std::to_string(connectrionRetries) + " of " + std::to_string(maxRetries));
        // A server that is down is not asked again at once: 1, 2, 4 ... seconds apart.
        co_await WaitForSecondsRealtime{TimeRetryDelaySeconds(connectrionRetries)};
        continue;
      }
      Debug::Log("Ads: time request failed, retries used up; using the device clock");
      *out = DateTime::Now();
    } else {
      std::optional<std::string> date =
          request->responseHeaders.empty() ? std::nullopt : request->GetResponseHeader("DATE");
      if (date) {
        *out = GMT2Local(*date);
      } else {
        // Without a time the no-ads period could never end: the device clock stands in.
        Debug::Log("Ads: time answer has no Date header; using the device clock");
        *out = DateTime::Now();
      }
    }
    // Each branch that gets here has filled out, so the dereference holds.
    nowDateTime = **out;
    co_return;
  }
}

DateTime Ads::GMT2Local(std::string gmt) {
  std::string pattern;
  // A zone written as GMT+08:00 loses its GMT, which leaves +08:00 for zzz to read.
  if (gmt.find("+0") != std::string::npos) {
    for (size_t at = gmt.find("GMT"); at != std::string::npos; at = gmt.find("GMT", at)) gmt.erase(at, 3);
    pattern = "ddd, dd MMM yyyy HH':'mm':'ss zzz";
  }
  std::string upper = gmt;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // This test must follow the stripping above; otherwise a text with an offset would get the plain
  // GMT pattern.
  if (upper.find("GMT") != std::string::npos) pattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
  std::optional<DateTime> parsed =
      pattern.empty() ? DateTimeParse::General(gmt) : DateTimeParse::Exact(gmt, pattern, true);
  if (!parsed) return DateTime::MinValue();
  return pattern.empty() ? *parsed : parsed->ToLocalTime();
}
