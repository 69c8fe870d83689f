/*
 * Turns ad callbacks into plain text lines that tests compare with exact lists. The rewarded,
 * interstitial and banner listeners all write to a Recorder they are given, so several listeners
 * can share one log and the order between them is kept. A line is an event name, the placement ID
 * and, where there is one, an error code or flag.
 */
#pragma once
// Listeners that write every callback they get as one line, and the thread
// it arrived on.
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk/mediation/ad_listeners.h"

namespace bb::mediation::testing {

// Lines and threads grow together, so index i in one belongs to index i in the other; add or clear
// both or neither. There is no lock, so Add must not run on two threads at once.
struct Recorder {
  std::vector<std::string> lines;
  std::vector<std::thread::id> threads;
  void Add(std::string line) {
    lines.push_back(std::move(line));
    threads.push_back(std::this_thread::get_id());
  }
  // Lines without the ad-source events.
  std::vector<std::string> Main() const {
    // Filters by the text "ADSource", which all six source events have in their names:
    // "startLoadingADSource x" is dropped and "loaded x" is kept. The result is a copy, so a test
    // may sort or edit it without changing the log.
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.find("ADSource") == std::string::npos) out.push_back(l);
    return out;
  }
  void Clear() {
    lines.clear();
    threads.clear();
  }
};

// The six source events are the same for every ad format, so each listener gets them from this
// macro. It needs a member r that points to a Recorder, and its overrides compile only if the base
// class declares the same virtual methods. It is undefined again at the end, so it does not leak
// into the files that include this header.
#define BB_SOURCE_EVENTS                                                                                \
  void startLoadingADSource(const std::string& id) override { r->Add("startLoadingADSource " + id); }   \
  void finishLoadingADSource(const std::string& id) override { r->Add("finishLoadingADSource " + id); } \
  void failToLoadADSource(const std::string& id, const AdError& e) override {                           \
    r->Add("failToLoadADSource " + id + " " + e.code);                                                  \
  }                                                                                                     \
  void startBiddingADSource(const std::string& id) override { r->Add("startBiddingADSource " + id); }   \
  void finishBiddingADSource(const std::string& id) override { r->Add("finishBiddingADSource " + id); } \
  void failBiddingADSource(const std::string& id, const AdError& e) override {                          \
    r->Add("failBiddingADSource " + id + " " + e.code);                                                 \
  }

// Holds a plain pointer and does not own the Recorder, which must therefore live as long as
// callbacks can arrive. The same goes for the other two listeners.
struct RecRewarded : RewardedVideoListener {
  explicit RecRewarded(Recorder* rec) : r(rec) {}
  Recorder* r;
  BB_SOURCE_EVENTS
  void onRewardedVideoAdLoaded(const std::string& id) override { r->Add("loaded " + id); }
  void onRewardedVideoAdLoadFail(const std::string& id, const AdError& e) override {
    r->Add("loadFail " + id + " " + e.code);
  }
  void onRewardedVideoAdPlayStart(const std::string& id) override { r->Add("playStart " + id); }
  void onRewardedVideoAdPlayFail(const std::string& id, const AdError& e) override {
    r->Add("playFail " + id + " " + e.code);
  }
  // Recorded apart from the flag in the closed callback, so a test can tell a real reward from a
  // close that merely says True.
  void onReward(const std::string& id) override { r->Add("reward " + id); }
  void onRewardVideoAdPlayClicked(const std::string& id) override { r->Add("clicked " + id); }
  void onRewardedVideoAdPlayEnd(const std::string& id) override { r->Add("playEnd " + id); }
  // Writes the flag as the word True or False after the ID, for example "closed x True"; the tests
  // match this text exactly.
  void onRewardedVideoAdPlayClosed(const std::string& id, bool isReward) override {
    r->Add("closed " + id + (isReward ? " True" : " False"));
  }
};

// Puts a tag before each main event to show which listener received it: with "int:" a load reads
// "int:load x", and with an empty tag "load x". The source events from the macro carry no tag.
struct RecInterstitial : InterstitialListener {
  RecInterstitial(Recorder* rec, std::string tag) : r(rec), who(std::move(tag)) {}
  Recorder* r;
  std::string who;
  BB_SOURCE_EVENTS
  void onInterstitialAdLoad(const std::string& id) override { r->Add(who + "load " + id); }
  void onInterstitialAdLoadFail(const std::string& id, const AdError& e) override {
    r->Add(who + "loadFail " + id + " " + e.code);
  }
  void onInterstitialAdShow(const std::string& id) override { r->Add(who + "show " + id); }
  // This callback brings no error, so the line ends with the ID and a test cannot see the reason
  // for the failure.
  void onInterstitialAdFailedToShow(const std::string& id) override { r->Add(who + "failedToShow " + id); }
  void onInterstitialAdStartPlayingVideo(const std::string& id) override { r->Add(who + "videoStart " + id); }
  void onInterstitialAdEndPlayingVideo(const std::string& id) override { r->Add(who + "videoEnd " + id); }
  void onInterstitialAdFailedToPlayVideo(const std::string& id, const AdError& e) override {
    r->Add(who + "videoFail " + id + " " + e.code);
  }
  void onInterstitialAdClick(const std::string& id) override { r->Add(who + "click " + id); }
  void onInterstitialAdClose(const std::string& id) override { r->Add(who + "close " + id); }
};

struct RecBanner : BannerListener {
  explicit RecBanner(Recorder* rec) : r(rec) {}
  Recorder* r;
  BB_SOURCE_EVENTS
  void onAdLoad(const std::string& id) override { r->Add("load " + id); }
  void onAdLoadFail(const std::string& id, const AdError& e) override { r->Add("loadFail " + id + " " + e.code); }
  void onAdImpress(const std::string& id) override { r->Add("impress " + id); }
  void onAdClick(const std::string& id) override { r->Add("click " + id); }
  void onAdAutoRefresh(const std::string& id) override { r->Add("refresh " + id); }
  // The code follows the ID, as in "refreshFail x 4005", the same layout as the load failure
  // above.
  void onAdAutoRefreshFail(const std::string& id, const AdError& e) override {
    r->Add("refreshFail " + id + " " + e.code);
  }
  void onAdCloseButtonTapped(const std::string& id) override { r->Add("closeTapped " + id); }
  void onAdClose(const std::string& id) override { r->Add("close " + id); }
};

#undef BB_SOURCE_EVENTS

}  // namespace bb::mediation::testing
