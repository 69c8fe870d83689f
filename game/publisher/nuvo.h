#pragma once
// The build's distribution channel and everything that depends on it (store,
// privacy and terms pages, rate/share buttons, the channel names the ad SDK
// and the self-promotion configuration use, the share text), the way to the
// process-wide ad facade, self-promotion and language manager, and the haptic
// triggers. The first Nuvo created survives scene loads; later copies remove
// their whole object while waking.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/app/system_language.h"
#include "platform/engine/core/engine.h"

// Defined by the ads library and the home screen; Nuvo only carries handles to them.
class Ads;
class MyAds;
class LanguageManager;

class Nuvo : public bb::Component {
 public:
  enum class Channel : int32_t { TapTap = 0, HYKB = 1, MoMoYu = 2, a233 = 3, a4399 = 4 };

  Channel currentChannel = Channel::TapTap;
  static inline bb::Ref<Nuvo> Instance;
  bb::Ref<Ads> ads;
  bb::Ref<MyAds> myAds;
  bb::Ref<LanguageManager> languageManager;

  // Each reads Instance's channel; without an instance they answer as for an unknown channel.
  static std::string ChannelID();
  static std::string MyAdsChannelConfigID();
  static std::string StoreURL();
  static bool ShowRateShare();
  static std::string PrivacyURL();
  static std::string TermsURL();
  static std::string ShareText();
  // The channel shows banners (all but a233).
  static bool ShowsBanners();

  void TriggerDefault();
  void TriggerVibrate();
  void TriggerSelection();
  void TriggerSuccess();
  void TriggerWarning();
  void TriggerFailure();
  void TriggerLightImpact();
  void TriggerMediumImpact();
  void TriggerHeavyImpact();

  void Awake() override;
  void Start() override;
};

// The per-channel tables, for a channel value (also one outside the enumeration).
std::string ChannelIDOf(Nuvo::Channel channel);
std::string MyAdsChannelConfigIDOf(Nuvo::Channel channel);
std::string StoreURLOf(Nuvo::Channel channel);
bool ShowRateShareOf(Nuvo::Channel channel);
std::string PrivacyURLOf(Nuvo::Channel channel);
std::string ShareTextFor(bb::SystemLanguage language);
// "TapTap", "HYKB", "MoMoYu", "a233", "a4399" (also "233", "4399"); nothing for other texts.
std::optional<Nuvo::Channel> ChannelFromName(std::string_view name);
