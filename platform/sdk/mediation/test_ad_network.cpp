/*
 * Simulates an ad network as a small state machine per placement, plus at most one full-screen ad
 * playing at a time. The game's calls change the state at once but only queue the listener
 * callbacks. Each frame OnInput drains that queue, advances the load, retry, refresh and video
 * timers, and drains again. A full-screen placement goes from idle through loading to ready, back
 * to idle when shown, and loads again once the ad closes. The timers and outcomes come from the
 * profile, which can be replaced while ads are loading or playing.
 */
#include "platform/sdk/mediation/test_ad_network.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/core/log.h"
#include "platform/engine/core/time.h"

namespace bb::mediation {

namespace {

constexpr int kDefaultBannerWidth = 1080;
constexpr int kDefaultBannerHeight = 200;

// Accepts exactly "<w>x<h>" with both numbers above zero. The extra %c catches trailing text:
// "640x100" converts two fields and passes, while "640x100px" converts three and is refused. On
// failure w and h are left untouched, so the caller's defaults survive.
bool ParseSize(const std::string& text, int& w, int& h) {
  int a = 0, b = 0;
  char tail = 0;
  if (std::sscanf(text.c_str(), "%dx%d%c", &a, &b, &tail) != 2 || a <= 0 || b <= 0) return false;
  w = a;
  h = b;
  return true;
}

}  // namespace

TestAdNetwork* CurrentTestAdNetwork() {
  World* w = World::CurrentOrNull();
  return w ? &w->Service<TestAdNetwork>() : nullptr;
}

void TestAdNetwork::Trace(const std::string& text) const {
  if (logDebug_) Debug::Log("[mediation] " + text);
}

bool TestAdNetwork::Init(const std::string& appId, const std::string& appKey) {
  if (appId.empty()) {
    // The key is a secret: never in the log.
    Debug::LogError("[mediation] init refused: the application id is empty");
    return false;
  }
  if (appKey.empty()) Debug::LogWarning("[mediation] init: the application key is empty");
  // A repeated init still returns true but starts no loads again.
  if (!initialized_) {
    initialized_ = true;
    Trace("init " + appId + " channel " + channel_);
    // Placements registered before init have waited in Idle; their first load starts here.
    for (auto& [id, p] : placements_)
      if (p.autoLoad && p.state == LoadState::Idle) BeginLoad(p);
  }
  return true;
}

// ---------------------------------------------------------------- full-screen

void TestAdNetwork::AddAutoLoad(AdFormat format, const std::vector<std::string>& placementIds) {
  for (const std::string& id : placementIds) {
    if (id.empty()) {
      Debug::LogWarning("[mediation] an empty placement id was not added");
      continue;
    }
    auto [it, added] = placements_.try_emplace(id);
    Placement& p = it->second;
    // A new entry still carries the default format, Interstitial, so the formats are compared only
    // for an id that was there before. Otherwise a first rewarded placement would be refused.
    if (!added && p.format != format) {
      Debug::LogWarning("[mediation] placement " + id + " is already used by another ad format");
      continue;
    }
    p.id = id;
    p.format = format;
    p.autoLoad = true;
    // Adding a placement twice does no harm: one that is loading, ready or waiting for a retry is
    // not idle and keeps its state.
    if (initialized_ && p.state == LoadState::Idle) BeginLoad(p);
  }
}

bool TestAdNetwork::IsReady(AdFormat format, const std::string& placementId) const {
  auto it = placements_.find(placementId);
  return it != placements_.end() && it->second.format == format && it->second.state == LoadState::Ready;
}

// Either starts the ad or queues one failure callback; it never waits for a load. The checks run
// in order: another ad playing, nothing ready, then a simulated failure. A one-shot failure is
// therefore used up only by a show that would otherwise have worked, and not while the profile's
// failShow already makes it fail.
void TestAdNetwork::Show(AdFormat format, const std::string& placementId) {
  auto it = placements_.find(placementId);
  // An id known under another format counts as unknown, so it ends in the not-ready error.
  Placement* p = it != placements_.end() && it->second.format == format ? &it->second : nullptr;
  AdError error;
  if (playing_) {
    error = {ErrorCode::kBusy, "another ad is showing"};
  } else if (!p || p->state != LoadState::Ready) {
    error = {ErrorCode::kNotReady, "no ad is ready"};
  } else if (Behaviour(*p).failShow || TakeOnce(failNextShow_, *p)) {
    error = {ErrorCode::kShowFailed, "the ad failed to show"};
    // A broken ad is thrown away; the auto-loader fetches the next one.
    BeginLoad(*p);
  }
  if (!error.code.empty()) {
    Trace("show " + placementId + " failed: " + error.message);
    if (format == AdFormat::Rewarded)
      Post([this, placementId, error] {
        if (rewardedListener_) rewardedListener_->onRewardedVideoAdPlayFail(placementId, error);
      });
    else
      Post([this, placementId] {
        if (interstitialListener_) interstitialListener_->onInterstitialAdFailedToShow(placementId);
      });
    return;
  }
  const PlacementBehaviour& b = Behaviour(*p);
  // The loaded ad is used up by the show, so IsReady is false from now on. The next load normally
  // waits for ClosePlaying.
  p->state = LoadState::Idle;
  // Length and rewardFlagOnly are copied now, so a later profile change does not alter them for
  // this ad. Whether it grants a reward is read only when the video ends.
  playing_ = Playing{placementId, format, 0, b.seconds, false, false, b.rewardFlagOnly};
  Trace("show " + placementId);
  if (format == AdFormat::Rewarded) {
    Post([this, placementId] {
      if (rewardedListener_) rewardedListener_->onRewardedVideoAdPlayStart(placementId);
    });
  } else {
    Post([this, placementId] {
      if (interstitialListener_) interstitialListener_->onInterstitialAdShow(placementId);
    });
    Post([this, placementId] {
      if (interstitialListener_) interstitialListener_->onInterstitialAdStartPlayingVideo(placementId);
    });
  }
}

// Marks the video as over but leaves playing_ set: the ad stays up until ClosePlaying. Needs an ad
// to be playing. For a rewarded ad onReward is queued before the play-end callback, and the close
// callback follows both.
void TestAdNetwork::EndVideo() {
  Playing& pl = *playing_;
  pl.ended = true;
  std::string id = pl.id;
  if (pl.format == AdFormat::Rewarded) {
    auto it = placements_.find(id);
    bool grants = it != placements_.end() && Behaviour(it->second).reward;
    if (grants) {
      pl.rewardGranted = true;
      Post([this, id] {
        if (rewardedListener_) rewardedListener_->onReward(id);
      });
    }
    Post([this, id] {
      if (rewardedListener_) rewardedListener_->onRewardedVideoAdPlayEnd(id);
    });
  } else {
    Post([this, id] {
      if (interstitialListener_) interstitialListener_->onInterstitialAdEndPlayingVideo(id);
    });
  }
}

void TestAdNetwork::ClosePlaying() {
  // Copied because the reset on the next line destroys the original, while its id, format and
  // flags are still needed.
  Playing pl = *playing_;
  playing_.reset();
  std::string id = pl.id;
  Trace("close " + id);
  if (pl.format == AdFormat::Rewarded) {
    // With rewardFlagOnly the close callback reports true even when no onReward was queued, so a
    // listener can meet the flag without the reward call.
    bool flag = pl.rewardGranted || pl.rewardFlagOnly;
    Post([this, id, flag] {
      if (rewardedListener_) rewardedListener_->onRewardedVideoAdPlayClosed(id, flag);
    });
  } else {
    Post([this, id] {
      if (interstitialListener_) interstitialListener_->onInterstitialAdClose(id);
    });
  }
  auto it = placements_.find(id);
  // The state is checked because AddAutoLoad may already have started a load for this placement
  // while its ad was playing.
  if (it != placements_.end() && it->second.autoLoad && it->second.state == LoadState::Idle) BeginLoad(it->second);
}

std::optional<FullScreenAdView> TestAdNetwork::CurrentFullScreenAd() const {
  if (!playing_) return std::nullopt;
  return FullScreenAdView{playing_->id,
                          playing_->format,
                          static_cast<float>(playing_->elapsed),
                          static_cast<float>(playing_->length),
                          playing_->ended,
                          playing_->rewardGranted};
}

bool TestAdNetwork::CloseFullScreenAd() {
  if (!playing_) return false;
  ClosePlaying();
  return true;
}

bool TestAdNetwork::ClickFullScreenAd() {
  if (!playing_) return false;
  std::string id = playing_->id;
  if (playing_->format == AdFormat::Rewarded)
    Post([this, id] {
      if (rewardedListener_) rewardedListener_->onRewardVideoAdPlayClicked(id);
    });
  else
    Post([this, id] {
      if (interstitialListener_) interstitialListener_->onInterstitialAdClick(id);
    });
  return true;
}

// ---------------------------------------------------------------- banner

void TestAdNetwork::LoadBanner(const std::string& placementId, const BannerExtras& extras) {
  if (placementId.empty()) {
    Debug::LogWarning("[mediation] a banner without placement id was not loaded");
    return;
  }
  auto [it, added] = placements_.try_emplace(placementId);
  Placement& p = it->second;
  if (!added && p.format != AdFormat::Banner) {
    Debug::LogWarning("[mediation] placement " + placementId + " is already used by another ad format");
    return;
  }
  // Loading an existing banner again starts from scratch: it becomes hidden and forgets its
  // position and a tapped close button, so the game has to show it again.
  p = Placement{};
  p.id = placementId;
  p.format = AdFormat::Banner;
  p.width = kDefaultBannerWidth;
  p.height = kDefaultBannerHeight;
  // A missing size silently keeps the defaults; only one that is present but malformed is warned
  // about.
  if (auto size = extras.find(BannerExtra::kSize); size != extras.end() && !ParseSize(size->second, p.width, p.height))
    Debug::LogWarning("[mediation] banner size \"" + size->second + "\" is not <width>x<height>; default used");
  if (!initialized_) {
    Debug::LogWarning("[mediation] banner " + placementId + " asked for before init; it loads after init");
    return;
  }
  BeginLoad(p);
}

void TestAdNetwork::ShowBanner(const std::string& placementId, BannerPosition position) {
  auto it = placements_.find(placementId);
  if (it == placements_.end() || it->second.format != AdFormat::Banner || it->second.state != LoadState::Ready) {
    Trace("banner " + placementId + " is not loaded; show ignored");
    return;
  }
  Placement& p = it->second;
  p.position = position;
  p.everPositioned = true;
  // Showing a banner that is already visible only moves it. An impression counts only on the
  // change from hidden to visible.
  if (!p.visible) {
    p.visible = true;
    Impression(p);
  }
}

// Reuses the last position given to ShowBanner, or the bottom if there was none. The format and
// ready checks are left to ShowBanner.
void TestAdNetwork::ShowBannerAgain(const std::string& placementId) {
  auto it = placements_.find(placementId);
  if (it == placements_.end()) return;
  ShowBanner(placementId, it->second.everPositioned ? it->second.position : BannerPosition::Bottom);
}

void TestAdNetwork::HideBanner(const std::string& placementId) {
  auto it = placements_.find(placementId);
  // The banner stays loaded, and its refresh clock stands still while it is hidden.
  if (it != placements_.end() && it->second.format == AdFormat::Banner) it->second.visible = false;
}

void TestAdNetwork::DestroyBanner(const std::string& placementId) {
  auto it = placements_.find(placementId);
  if (it == placements_.end() || it->second.format != AdFormat::Banner) return;
  // Read before the erase, which invalidates the iterator. onAdClose is sent only if the close
  // button was tapped; a banner the game destroys by itself gives no close callback.
  bool closed = it->second.closeTapped;
  placements_.erase(it);
  Trace("banner " + placementId + " destroyed");
  if (closed)
    Post([this, placementId] {
      if (bannerListener_) bannerListener_->onAdClose(placementId);
    });
}

void TestAdNetwork::Impression(Placement& p) {
  // Any impression restarts the refresh interval, including one from ReportImpression.
  p.sinceImpression = 0;
  // The callback may run after the placement has been erased, so it must not point at p.id.
  const std::string* id = &Interned(p.id);
  Post([this, id] {
    if (bannerListener_) bannerListener_->onAdImpress(*id);
  });
}

// Elements of a std::set keep their address when others are inserted, and nothing is erased from
// ids_, so the returned reference stays valid as long as the network does. It holds one entry per
// distinct id, however often a banner refreshes.
const std::string& TestAdNetwork::Interned(const std::string& id) {
  auto it = ids_.find(id);
  return it != ids_.end() ? *it : *ids_.insert(id).first;
}

void TestAdNetwork::ReportImpression(const std::string& placementId) {
  auto it = placements_.find(placementId);
  if (it != placements_.end() && it->second.format == AdFormat::Banner && it->second.state == LoadState::Ready)
    Impression(it->second);
}

std::optional<BannerView> TestAdNetwork::VisibleBanner() const {
  // If several banners are visible, the first in id order wins, and clicks and close taps go to
  // that same one.
  for (const auto& [id, p] : placements_)
    if (p.format == AdFormat::Banner && p.visible) return BannerView{id, p.position, p.width, p.height};
  return std::nullopt;
}

bool TestAdNetwork::TapBannerCloseButton() {
  for (auto& [id, p] : placements_) {
    if (p.format != AdFormat::Banner || !p.visible) continue;
    // The tap neither hides nor removes the banner; that is left to the game. The mark makes a
    // later DestroyBanner report onAdClose.
    p.closeTapped = true;
    std::string placementId = id;
    Post([this, placementId] {
      if (bannerListener_) bannerListener_->onAdCloseButtonTapped(placementId);
    });
    return true;
  }
  return false;
}

bool TestAdNetwork::ClickBanner() {
  auto view = VisibleBanner();
  if (!view) return false;
  // The view only points at the network's id, so the callback needs its own copy.
  std::string id(view->placementId);
  Post([this, id] {
    if (bannerListener_) bannerListener_->onAdClick(id);
  });
  return true;
}

// ---------------------------------------------------------------- loading

bool TestAdNetwork::TakeOnce(std::vector<std::string>& list, const Placement& p) {
  // An entry matches by placement id or by format name, and only the first match is removed. With
  // "rewarded" queued twice, the next two rewarded attempts fail, whichever placements make them.
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const std::string& k) { return k == p.id || k == FormatName(p.format); });
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

// Gives the format's listener as its common base, or null when none is registered. The callbacks
// call this when they run and use the pointer at once, so it is not kept across a change of
// listener.
AdSourceListener* TestAdNetwork::SourceListener(AdFormat format) const {
  switch (format) {
    case AdFormat::Rewarded: return rewardedListener_.get();
    case AdFormat::Interstitial: return interstitialListener_.get();
    case AdFormat::Banner: return bannerListener_.get();
  }
  return nullptr;
}

void TestAdNetwork::BeginLoad(Placement& p) {
  p.state = LoadState::Loading;
  // The delay is fixed when the load starts, but whether it fills is read from the profile in
  // FinishLoad. A profile changed in between can still alter the outcome.
  p.timer = Behaviour(p).loadDelay;
  Trace("load " + p.id);
  std::string id = p.id;
  AdFormat f = p.format;
  Post([this, id, f] {
    if (auto* l = SourceListener(f)) l->startBiddingADSource(id);
  });
}

void TestAdNetwork::FinishLoad(Placement& p) {
  const PlacementBehaviour& b = Behaviour(p);
  // When the profile already refuses to fill, the one-shot failure is not consumed and stays for a
  // later load.
  bool fills = b.fill && !TakeOnce(failNextLoad_, p);
  std::string id = p.id;
  AdFormat f = p.format;
  if (fills) {
    p.state = LoadState::Ready;
    Trace("loaded " + id);
    Post([this, id, f] {
      if (auto* l = SourceListener(f)) {
        // The whole ad-source sequence is sent in one callback, so it arrives in a fixed order,
        // with the format's own load callback last.
        l->finishBiddingADSource(id);
        l->startLoadingADSource(id);
        l->finishLoadingADSource(id);
      }
      switch (f) {
        case AdFormat::Rewarded:
          if (rewardedListener_) rewardedListener_->onRewardedVideoAdLoaded(id);
          break;
        case AdFormat::Interstitial:
          if (interstitialListener_) interstitialListener_->onInterstitialAdLoad(id);
          break;
        case AdFormat::Banner:
          if (bannerListener_) bannerListener_->onAdLoad(id);
          break;
      }
    });
    return;
  }
  p.state = LoadState::Failed;
  // The timer now counts towards the retry, but Simulate runs it only for auto-load placements. A
  // failed banner stays failed until the game loads it again.
  p.timer = b.retryDelay;
  Trace("no fill " + id);
  AdError error{ErrorCode::kNoFill, "no fill"};
  Post([this, id, f, error] {
    if (auto* l = SourceListener(f)) {
      l->failBiddingADSource(id, error);
      l->startLoadingADSource(id);
      l->failToLoadADSource(id, error);
    }
    switch (f) {
      case AdFormat::Rewarded:
        if (rewardedListener_) rewardedListener_->onRewardedVideoAdLoadFail(id, error);
        break;
      case AdFormat::Interstitial:
        if (interstitialListener_) interstitialListener_->onInterstitialAdLoadFail(id, error);
        break;
      case AdFormat::Banner:
        if (bannerListener_) bannerListener_->onAdLoadFail(id, error);
        break;
    }
  });
}

void TestAdNetwork::SetProfile(TestAdProfile profile) {
  profile_ = std::move(profile);
  // A zero timer makes the next Simulate start the retry instead of waiting out the old delay.
  for (auto& [id, p] : placements_)
    if (p.autoLoad && p.state == LoadState::Failed) p.timer = 0;
}

void TestAdNetwork::SetBehaviour(const std::string& key, const PlacementBehaviour& behaviour) {
  // Edits a copy and goes through SetProfile, so that failed auto-loads are retried here too.
  TestAdProfile p = profile_;
  p.Entry(key) = behaviour;
  SetProfile(std::move(p));
}

bool TestAdNetwork::Configure(const nlohmann::json& json, const std::map<std::string, std::string>& aliases) {
  // Parsed into a copy, so a refused profile cannot leave the current one half changed.
  TestAdProfile p = profile_;
  std::string error;
  if (!ParseTestAdProfile(json, p, aliases, &error)) {
    Debug::LogWarning("[mediation] test-ad behaviour refused (" + error + "); the previous one stays");
    return false;
  }
  SetProfile(std::move(p));
  return true;
}

// ---------------------------------------------------------------- frame

void TestAdNetwork::Simulate(double dt) {
  // Listeners only get queued in this loop, never called. One that ran here could add or destroy
  // placements while the map is being walked.
  for (auto& [id, p] : placements_) {
    if (p.state == LoadState::Loading) {
      p.timer -= dt;
      // The small tolerance absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1.4e-16,
      // not zero, and would cost an extra frame.
      if (p.timer <= 1e-9) FinishLoad(p);
    } else if (p.state == LoadState::Failed && p.autoLoad) {
      p.timer -= dt;
      if (p.timer <= 1e-9) BeginLoad(p);
    } else if (p.state == LoadState::Ready && p.format == AdFormat::Banner && p.visible) {
      double interval = Behaviour(p).impressionInterval;
      p.sinceImpression += dt;
      // An interval of zero or less turns refreshing off. At most one refresh happens per frame
      // and the excess is dropped: with an interval of 10, a step of 35 seconds gives one refresh,
      // not three.
      if (interval > 0 && p.sinceImpression + 1e-9 >= interval) {
        const std::string* pid = &Interned(p.id);
        if (Behaviour(p).failRefresh) {
          // A failed refresh counts no impression, so the clock has to be restarted here;
          // otherwise the failure would repeat every frame.
          p.sinceImpression = 0;
          Post([this, pid] {
            if (bannerListener_)
              bannerListener_->onAdAutoRefreshFail(*pid, AdError{ErrorCode::kRefreshFailed, "refresh failed"});
          });
        } else {
          Post([this, pid] {
            if (bannerListener_) bannerListener_->onAdAutoRefresh(*pid);
          });
          Impression(p);
        }
      }
    }
  }
  if (playing_) {
    playing_->elapsed += dt;
    // The ended check keeps EndVideo, and with it the reward, to once per ad while the ad waits to
    // be closed.
    if (!playing_->ended && playing_->elapsed + 1e-9 >= playing_->length) EndVideo();
    if (playing_->ended && closesItself_) ClosePlaying();
  }
}

void TestAdNetwork::Post(std::function<void()> callback) {
  std::lock_guard<std::mutex> lock(queueMutex_);
  queue_.push_back(std::move(callback));
}

size_t TestAdNetwork::pendingCallbacks() const {
  std::lock_guard<std::mutex> lock(queueMutex_);
  return queue_.size();
}

void TestAdNetwork::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Takes the whole queue under the lock and runs it without the lock. A listener may call Show
    // or LoadBanner, which end in Post, and Post locks this same non-recursive mutex.
    batch.swap(queue_);
    queue_.swap(spareQueue_);  // the queue goes on in the room of the last batch
  }
  // Callbacks that a listener causes join the queue for the next drain.
  for (auto& cb : batch) cb();
  // Destroys the callbacks but keeps the vector's allocated room, which is handed to spareQueue_
  // if larger than what is there. Busy frames then need not allocate the queue anew.
  batch.clear();
  std::lock_guard<std::mutex> lock(queueMutex_);
  if (batch.capacity() > spareQueue_.capacity()) spareQueue_.swap(batch);
}

void TestAdNetwork::OnInput() {
  Drain();  // what the game's own calls queued since the last frame
  // Unscaled time lets ads load and play on while the game's time scale is zero. Callbacks queued
  // by this step run in the drain below, in the same frame; what those listeners cause waits for
  // the next frame.
  Simulate(Time::unscaledDeltaTime);
  Drain();
}

}  // namespace bb::mediation
