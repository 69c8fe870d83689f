/*
 * Carries remote configuration values into the ad objects. Awake starts analytics and OnEnable
 * registers the handler; at every update the handler walks the key table in order, writes each
 * value into its field, and then builds the configuration addresses and starts the downloads that
 * are switched on. A value that is not an integer ends the walk: keys before it keep their new
 * values, later ones keep their old values, and no download starts. Target objects are looked up
 * at the moment of writing, and a value whose target is absent is skipped.
 */
#include "game/ads/my_ga_config.h"

#include <cctype>
#include <functional>

#include "game/ads/ads.h"
#include "game/ads/my_ads.h"
#include "game/ads/pell_ads.h"
#include "game/publisher/nuvo.h"
#include "game/settings/settings.h"
#include "platform/engine/io/paths.h"
#include "platform/sdk/analytics/analytics.h"

namespace Debug = bb::Debug;
using bb::analytics::Analytics;

namespace {

// One remote value and where it goes; false stops the update at this key.
struct RemoteKey {
  const char* key;
  const char* fallback;
  std::function<bool(const std::string&)> apply;
};

Ads* Facade() { return Nuvo::Instance ? Nuvo::Instance->ads.get() : nullptr; }

// Only the exact text "1" switches the field on; "true" or "1 " switches it off. It returns true
// in every case, so a switch cannot stop the update.
std::function<bool(const std::string&)> Switch(bool MyAds::*field) {
  return [field](const std::string& value) {
    if (MyAds* my = MyAds::Current()) my->*field = value == "1";
    return true;
  };
}

template <class Target, class Field>
std::function<bool(const std::string&)> Integer(const char* key, std::function<Target*()> target,
                                                Field Target::*field) {
  // The key is captured as a bare pointer, which holds because the table passes string literals.
  // The value is parsed before the target is looked up, so a bad number stops the update even when
  // there is no target to write to.
  return [key, target, field](const std::string& value) {
    std::optional<int> number = ParseDecimalInt(value);
    if (!number) {
      Debug::LogWarning(std::string("MyGAConfig: \"") + key + "\" is not an integer; the update stops there");
      return false;
    }
    if (Target* t = target()) t->*field = static_cast<Field>(*number);
    return true;
  };
}

std::function<Ads*()> AdsTarget() { return Facade; }
std::function<PellSDK::PellAds*()> PellTarget() {
  return [] { return PellSDK::PellAds::Instance(); };
}

const std::vector<RemoteKey>& Keys() {
  using PellSDK::PellAds;
  // The order matters because a bad value ends the walk: if "bAdsRate" is not a number, both
  // switches, "iAdsRate" and "vAdsRate" are already applied and the rest is not. The table is
  // built once and holds lookup functions and member pointers, not objects, so it stays usable
  // when the ad objects change.
  static const std::vector<RemoteKey> keys = {
      {"showIconAD", "0", Switch(&MyAds::showIconAD)},
      {"showVideoAD", "0", Switch(&MyAds::showVideoAD)},
      {"iAdsRate", "300", Integer("iAdsRate", AdsTarget(), &Ads::iAdsRate)},
      {"vAdsRate", "180", Integer("vAdsRate", AdsTarget(), &Ads::vAdsRate)},
      {"bAdsRate", "30", Integer("bAdsRate", AdsTarget(), &Ads::bAdsRate)},
      {"bAdsCD", "300", Integer("bAdsCD", AdsTarget(), &Ads::bAdsCD)},
      {"noAdsTime", "10", Integer("noAdsTime", AdsTarget(), &Ads::noAdsTime)},
      {"rwdAdsRate", "270", Integer("rwdAdsRate", PellTarget(), &PellAds::rwdAdsRate)},
      {"xAdsRate", "180", Integer("xAdsRate", PellTarget(), &PellAds::xAdsRate)},
      {"noRwdAdsRate", "90", Integer("noRwdAdsRate", PellTarget(), &PellAds::noRwdAdsRate)},
      {"rwdToXTime", "3", Integer("rwdToXTime", PellTarget(), &PellAds::rwdToXTime)},
      {"xToNoRwdTime", "3", Integer("xToNoRwdTime", PellTarget(), &PellAds::xToNoRwdTime)},
  };
  return keys;
}

}  // namespace

// Allows only letters, digits, dots and hyphens before the first colon, so a slash, "@" or "?"
// cannot shift where the host ends in the finished address. "promo.example.com/x" is refused for
// its slash, ":8080" for its empty host and "host:" for its empty port.
bool IsValidWebName(const std::string& webName) {
  size_t colon = webName.find(':');
  std::string host = webName.substr(0, colon);
  if (host.empty()) return false;
  for (char c : host)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
  if (colon == std::string::npos) return true;
  std::string port = webName.substr(colon + 1);
  if (port.empty() || port.size() > 5) return false;
  for (char c : port)
    if (c < '0' || c > '9') return false;
  return true;
}

// Joins the parts without checking or escaping them, so webName has to pass IsValidWebName first,
// as it does in the update handler.
std::string MyAdsConfigURL(const std::string& webName, const std::string& channelFolder, const std::string& file) {
  return "https://" + webName + "/Configs/" + channelFolder + "/" + file;
}

void MyGAConfig::Awake() {
  // Analytics is shared by the whole process, so a second component of this kind must not
  // initialize it again.
  if (Analytics::IsInitialized()) return;
  const bb::Settings& s = bb::Settings::Get();
  Analytics::Initialize({bb::Paths::PersistentDataPath(), s.remoteConfigSource, 0});
}

void MyGAConfig::OnEnable() {
  // Stays subscribed for the rest of the run, as a static handler.
  if (subscribed_) return;
  subscribed_ = true;
  // The handler captures nothing and calls a static method, so it remains valid after this
  // component is destroyed.
  Analytics::OnRemoteConfigsUpdatedEvent().Add([] { MyOnRemoteConfigsUpdateFunction(); });
}

void MyGAConfig::MyOnRemoteConfigsUpdateFunction() {
  if (!Analytics::IsRemoteConfigsReady()) return;
  for (const RemoteKey& k : Keys())
    if (!k.apply(Analytics::GetRemoteConfigsValueAsString(k.key, k.fallback))) return;
  Debug::Log("MyGAConfig: remote configuration applied");

  MyAds* my = MyAds::Current();
  // Tests the switches the walk above has just written, so the downloads follow this update's
  // values.
  if (!my || (!my->showIconAD && !my->showVideoAD)) return;
  // Asked for without a fallback, so a missing key arrives as an empty optional and is refused
  // below instead of becoming part of an address.
  std::optional<std::string> webName = Analytics::GetRemoteConfigsValueAsString("webName");
  if (!webName || !IsValidWebName(*webName)) {
    Debug::LogWarning("MyGAConfig: \"webName\" is missing or not a host name; no self-promotion download");
    return;
  }
  std::string folder = Nuvo::MyAdsChannelConfigID();
  if (my->showIconAD) {
    // Must be set before the call below, which returns without downloading when there is no
    // address.
    my->iconADConfigURL = MyAdsConfigURL(*webName, folder, "IconADConfig.txt");
    my->DownloadIconADConfigTxt();
  }
  if (my->showVideoAD) {
    my->videoADConfigURL = MyAdsConfigURL(*webName, folder, "VideoADConfig.txt");
    my->DownloadVideoADConfigTxt();
  }
}
