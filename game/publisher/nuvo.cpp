/*
 * Turns the build's channel into the texts, addresses and switches that depend on it. The static
 * getters take the channel from Instance through CurrentChannel and pass it to free functions,
 * which can also be called with a channel directly. Instance is set in Awake, so a getter called
 * earlier gets the answers for no channel. The triggers hand over to the platform's vibration
 * calls, and Start initializes Haptics.
 */
#include "game/publisher/nuvo.h"

#include "game/settings/settings.h"
#include "platform/engine/app/application.h"
#include "platform/engine/app/haptics.h"

using namespace bb;

namespace {
// An absent instance answers like a channel outside the enumeration.
constexpr auto kNoChannel = static_cast<Nuvo::Channel>(-1);

Nuvo::Channel CurrentChannel() { return Nuvo::Instance ? Nuvo::Instance->currentChannel : kNoChannel; }
}  // namespace

std::string ChannelIDOf(Nuvo::Channel channel) {
  // There is no default case, so a compiler can warn when a new channel is left out; values
  // outside the enumeration fall through to the return below.
  switch (channel) {
    case Nuvo::Channel::TapTap: return "taptap_channel";
    case Nuvo::Channel::HYKB: return "hykb_channel";
    case Nuvo::Channel::MoMoYu: return "momoyu_channel";
    case Nuvo::Channel::a233: return "233_channel";
    case Nuvo::Channel::a4399: return "4399_channel";
  }
  return "not_set";
}

std::string MyAdsChannelConfigIDOf(Nuvo::Channel channel) {
  switch (channel) {
    case Nuvo::Channel::TapTap: return "TapTap";
    case Nuvo::Channel::HYKB: return "HYKB";
    case Nuvo::Channel::MoMoYu: return "MoMoYu";
    // An enumerator cannot begin with a digit, so a233 and 233 are two spellings of one channel.
    case Nuvo::Channel::a233: return "233";
    case Nuvo::Channel::a4399: return "4399";
  }
  return "";
}

std::string StoreURLOf(Nuvo::Channel channel) {
  switch (channel) {
    case Nuvo::Channel::TapTap: return Settings::Get().taptapStoreUrl;
    case Nuvo::Channel::HYKB: return Settings::Get().hykbStoreUrl;
    // Callers must cope with an empty address: Tovo_SocialShare then shares its subject followed
    // by a lone space.
    default: return "";
  }
}

bool ShowRateShareOf(Nuvo::Channel channel) {
  // The same two channels for which StoreURLOf has an address.
  return channel == Nuvo::Channel::TapTap || channel == Nuvo::Channel::HYKB;
}

std::string PrivacyURLOf(Nuvo::Channel channel) {
  switch (channel) {
    case Nuvo::Channel::TapTap:
    case Nuvo::Channel::HYKB:
    case Nuvo::Channel::MoMoYu:
    case Nuvo::Channel::a233:
    // The named channels share one page; the cases are listed so that an unknown channel gets an
    // empty text instead.
    case Nuvo::Channel::a4399: return Settings::Get().privacyUrl;
  }
  return "";
}

std::string ShareTextFor(SystemLanguage language) {
  if (language == SystemLanguage::Chinese || language == SystemLanguage::ChineseSimplified ||
      language == SystemLanguage::ChineseTraditional)
    return "告诉你一个好玩的游戏，快一起来玩！";
  return "This shooting game is cool.";
}

// Matches case exactly and takes the enumerator's spelling as well as the configuration one, so
// results of MyAdsChannelConfigIDOf read back: "233" gives a233. The ChannelIDOf texts, such as
// "hykb_channel", give nothing.
std::optional<Nuvo::Channel> ChannelFromName(std::string_view name) {
  if (name == "TapTap") return Nuvo::Channel::TapTap;
  if (name == "HYKB") return Nuvo::Channel::HYKB;
  if (name == "MoMoYu") return Nuvo::Channel::MoMoYu;
  if (name == "a233" || name == "233") return Nuvo::Channel::a233;
  if (name == "a4399" || name == "4399") return Nuvo::Channel::a4399;
  return std::nullopt;
}

std::string Nuvo::ChannelID() { return ChannelIDOf(CurrentChannel()); }
std::string Nuvo::MyAdsChannelConfigID() { return MyAdsChannelConfigIDOf(CurrentChannel()); }
std::string Nuvo::StoreURL() { return StoreURLOf(CurrentChannel()); }
bool Nuvo::ShowRateShare() { return ShowRateShareOf(CurrentChannel()); }
std::string Nuvo::PrivacyURL() { return PrivacyURLOf(CurrentChannel()); }
std::string Nuvo::TermsURL() { return Settings::Get().termsUrl; }
std::string Nuvo::ShareText() { return ShareTextFor(Application::systemLanguage()); }
// Without an instance the channel is -1, which differs from a233, so the answer is true.
bool Nuvo::ShowsBanners() { return CurrentChannel() != Channel::a233; }

void Nuvo::TriggerDefault() { Handheld::Vibrate(); }
void Nuvo::TriggerVibrate() { Haptics::Vibrate(); }
void Nuvo::TriggerSelection() { Haptics::Play(HapticType::Selection); }
void Nuvo::TriggerSuccess() { Haptics::Play(HapticType::Success); }
void Nuvo::TriggerWarning() { Haptics::Play(HapticType::Warning); }
void Nuvo::TriggerFailure() { Haptics::Play(HapticType::Failure); }
void Nuvo::TriggerLightImpact() { Haptics::Play(HapticType::LightImpact); }
void Nuvo::TriggerMediumImpact() { Haptics::Play(HapticType::MediumImpact); }
void Nuvo::TriggerHeavyImpact() { Haptics::Play(HapticType::HeavyImpact); }

void Nuvo::Awake() {
  // An instance already waiting to be destroyed does not count, so a new object can take over from
  // it rather than remove itself and leave none.
  if (Instance && Instance.get() != this && !Instance->IsDestroyPending()) {
    // A copy from a scene loaded later: the first one stays, this object goes.
    bb::Destroy(gameObject());
    // Leaving here keeps Instance on the first object and keeps this copy out of
    // DontDestroyOnLoad.
    return;
  }
  Instance = this;
  DontDestroyOnLoad(gameObject());
}

void Nuvo::Start() { Haptics::Initialize(); }
