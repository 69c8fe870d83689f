#pragma once
// The test network behind the mediation SDK: one per world. It loads, shows
// and refreshes ads on unscaled time as its profile says, and queues every
// callback; the queue is drained on the main thread at the start of a frame,
// so listeners never run inside the game's own calls or on another thread.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/world.h"
#include "platform/sdk/mediation/ad_listeners.h"
#include "platform/sdk/mediation/test_ad_profile.h"

namespace bb::mediation {

enum class BannerPosition { Bottom, Top };

// Banner extras under the SDK's keys.
using BannerExtras = std::map<std::string, std::string>;
namespace BannerExtra {
inline constexpr const char* kSize = "banner_ad_size";                        // "<w>x<h>" pixels
inline constexpr const char* kInlineAdaptiveWidth = "inline_adaptive_width";  // pixels
inline constexpr const char* kInlineAdaptiveOrientation = "inline_adaptive_orientation";
inline constexpr const char* kOrientationCurrent = "current";
inline constexpr const char* kOrientationPortrait = "portrait";
inline constexpr const char* kOrientationLandscape = "landscape";
}  // namespace BannerExtra

// What the window draws for a full-screen ad: a card with a close button
// that calls CloseFullScreenAd (and a tap on the card calls ClickFullScreenAd).
struct FullScreenAdView {
  std::string_view placementId;  // the network's own copy: valid while the ad is up
  AdFormat format = AdFormat::Interstitial;
  float elapsed = 0;  // unscaled seconds since the show
  float length = 0;
  bool ended = false;  // the video is over; waiting for the close button
  bool rewardGranted = false;
};

struct BannerView {
  std::string_view placementId;  // the network's own copy: valid until the banner is destroyed
  BannerPosition position = BannerPosition::Bottom;
  int width = 0;
  int height = 0;
};

class TestAdNetwork : public WorldService {
 public:
  // Set-up.
  void SetChannel(std::string channel) { channel_ = std::move(channel); }
  const std::string& channel() const { return channel_; }
  void SetLogDebug(bool on) { logDebug_ = on; }
  bool Init(const std::string& appId, const std::string& appKey);
  bool initialized() const { return initialized_; }

  // Listeners: one per format; a new registration replaces the previous one.
  void SetRewardedListener(std::shared_ptr<RewardedVideoListener> l) { rewardedListener_ = std::move(l); }
  void SetInterstitialListener(std::shared_ptr<InterstitialListener> l) { interstitialListener_ = std::move(l); }
  void SetBannerListener(std::shared_ptr<BannerListener> l) { bannerListener_ = std::move(l); }

  // Auto-loading full-screen placements.
  void AddAutoLoad(AdFormat format, const std::vector<std::string>& placementIds);
  bool IsReady(AdFormat format, const std::string& placementId) const;
  void Show(AdFormat format, const std::string& placementId);

  // Banner.
  void LoadBanner(const std::string& placementId, const BannerExtras& extras);
  void ShowBanner(const std::string& placementId, BannerPosition position);
  void ShowBannerAgain(const std::string& placementId);
  void HideBanner(const std::string& placementId);
  void DestroyBanner(const std::string& placementId);

  // Behaviour. A change applies to the next load or show; failed auto-loads retry at once.
  void SetProfile(TestAdProfile profile);
  const TestAdProfile& profile() const { return profile_; }
  // `key` is a placement id or a format name ("rewarded", "interstitial", "banner").
  void SetBehaviour(const std::string& key, const PlacementBehaviour& behaviour);
  // Overlays a JSON profile (see ParseTestAdProfile) on the current one: the
  // settings at start-up, the drive mode's "ads" command later. On an error
  // nothing changes, a warning is logged and false returned.
  bool Configure(const nlohmann::json& json, const std::map<std::string, std::string>& aliases = {});
  // Failures on demand, once: the next load or show of that placement (or format) fails.
  void FailNextLoad(const std::string& key) { failNextLoad_.push_back(key); }
  void FailNextShow(const std::string& key) { failNextShow_.push_back(key); }
  // An impression of a loaded banner even while it is hidden (networks do that).
  void ReportImpression(const std::string& placementId);

  // The window and the drive mode.
  std::optional<FullScreenAdView> CurrentFullScreenAd() const;
  bool CloseFullScreenAd();  // the card's close button; before the video's end a rewarded one grants nothing
  bool ClickFullScreenAd();
  std::optional<BannerView> VisibleBanner() const;
  bool TapBannerCloseButton();
  bool ClickBanner();
  // Headless, a full-screen ad closes itself at its end; the window turns
  // this off and closes it with the card's close button.
  void SetClosesItself(bool on) { closesItself_ = on; }

  // Callbacks from any thread; they run on the main thread at the next drain.
  void Post(std::function<void()> callback);
  size_t pendingCallbacks() const;

  void OnInput() override;

 private:
  enum class LoadState { Idle, Loading, Ready, Failed };
  struct Placement {
    std::string id;
    AdFormat format = AdFormat::Interstitial;
    bool autoLoad = false;
    LoadState state = LoadState::Idle;
    double timer = 0;  // loading: time left; failed: time to the retry
    // Banner only.
    bool visible = false;
    bool everPositioned = false;
    bool closeTapped = false;
    BannerPosition position = BannerPosition::Bottom;
    int width = 0;
    int height = 0;
    double sinceImpression = 0;
  };
  struct Playing {
    std::string id;
    AdFormat format = AdFormat::Interstitial;
    double elapsed = 0;
    double length = 0;
    bool ended = false;
    bool rewardGranted = false;
    bool rewardFlagOnly = false;
  };

  const PlacementBehaviour& Behaviour(const Placement& p) const { return profile_.For(p.id, p.format); }
  bool TakeOnce(std::vector<std::string>& list, const Placement& p);
  void BeginLoad(Placement& p);
  void FinishLoad(Placement& p);
  void Simulate(double dt);
  void EndVideo();
  void ClosePlaying();
  void Impression(Placement& p);
  // The one lasting copy of a placement's id: callbacks of the frame's timers (a banner's refresh)
  // point at it instead of copying the id, so they fit in std::function's own room.
  const std::string& Interned(const std::string& id);
  void Trace(const std::string& text) const;
  AdSourceListener* SourceListener(AdFormat format) const;
  void Drain();

  std::string channel_;
  bool logDebug_ = true;
  bool initialized_ = false;
  bool closesItself_ = true;
  TestAdProfile profile_;
  std::shared_ptr<RewardedVideoListener> rewardedListener_;
  std::shared_ptr<InterstitialListener> interstitialListener_;
  std::shared_ptr<BannerListener> bannerListener_;
  std::map<std::string, Placement> placements_;
  std::optional<Playing> playing_;
  std::vector<std::string> failNextLoad_;
  std::vector<std::string> failNextShow_;
  std::set<std::string, std::less<>> ids_;
  mutable std::mutex queueMutex_;
  std::vector<std::function<void()>> queue_;
  std::vector<std::function<void()>> spareQueue_;  // the last drained batch's room, for the next queue
};

// The current world's test network (none without a world).
TestAdNetwork* CurrentTestAdNetwork();

}  // namespace bb::mediation
