// ads, banner_close, clock, log, analytics, screenshot.
#include "app/drive/commands.h"
#include "app/drive/driver.h"
#include "game/settings/settings.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/io/date_time.h"
#include "platform/sdk/analytics/analytics.h"
#include "platform/sdk/mediation/test_ad_network.h"

namespace drive {
namespace {

// Throws when there is no test network, so callers can use the reference without a check of their
// own.
bb::mediation::TestAdNetwork& Network() {
  auto* n = bb::mediation::CurrentTestAdNetwork();
  if (!n) throw CommandError("no ad network");
  return *n;
}

// The key must be present, because indexing a const json object with a missing key is undefined.
// The callers test contains first.
bool NeedBool(const json& cmd, const char* key) {
  if (!cmd[key].is_boolean()) throw CommandError(std::string("not true or false: ") + key);
  return cmd[key].get<bool>();
}

// {"close":true} taps the close button of the card that is up (a rewarded video closed
// before its end grants nothing); with a placement it may come with behaviour as well.
json Ads(Driver&, const json& cmd) {
  const bool close = cmd.contains("close") && NeedBool(cmd, "close");
  // Close on its own needs no placement and changes no settings; with a placement it falls through
  // to the full path below.
  if (close && !cmd.contains("placement")) {
    if (!Network().CloseFullScreenAd()) throw CommandError("no full-screen ad is up");
    return Ok();
  }
  std::string placement = NeedString(cmd, "placement");
  const bb::Settings& s = bb::Settings::Get();
  // The game's placements by the names QA uses.
  std::map<std::string, std::string> aliases = {
      {"rewarded", s.rewardedId}, {"interstitial", s.interstitialId}, {"video", s.videoId}, {"banner", s.bannerId}};
  // Once this passes, the later aliases[placement] finds an existing entry and cannot insert an
  // empty one.
  if (!aliases.count(placement)) throw CommandError("placement must be rewarded, interstitial, video or banner");
  // Holds only the keys the command gave. For placement "rewarded" with fill false, Configure
  // receives {"rewarded": {"fill": false}}.
  json behaviour = json::object();
  for (const char* key : {"fill", "reward"})
    if (cmd.contains(key)) behaviour[key] = NeedBool(cmd, key);
  if (cmd.contains("seconds")) {
    double sec = NeedNumber(cmd, "seconds");
    if (sec < 0) throw CommandError("seconds must be >= 0");
    behaviour["seconds"] = sec;
  }
  const bool failToPlay = cmd.contains("failToPlay") && NeedBool(cmd, "failToPlay");
  // Tested before Configure, so a close that cannot be done fails the command without having
  // changed the network's settings.
  if (close && !Network().CurrentFullScreenAd()) throw CommandError("no full-screen ad is up");
  if (!Network().Configure(json{{placement, behaviour}}, aliases)) throw CommandError("the ad network refused it");
  // The next show of that placement fails to play (the network reports a play failure).
  if (failToPlay) Network().FailNextShow(aliases[placement]);
  // Closing comes last, so the new behaviour and the pending play failure are already set when the
  // ad goes away.
  if (close) Network().CloseFullScreenAd();
  return Ok();
}

json BannerClose(Driver&, const json&) {
  if (!Network().TapBannerCloseButton()) throw CommandError("no banner with a close button is showing");
  return Ok();
}

json ClockCmd(Driver&, const json& cmd) {
  double s = NeedNumber(cmd, "advance");
  bb::Clock::Advance(s);
  // The time is read after the advance, so the reply shows the moved clock.
  return Ok({{"now", bb::DateTime::Now().ToRoundTrip()}});
}

json Log(Driver&, const json&) {
  json lines = json::array();
  for (const bb::LogLine& l : bb::Debug::TakeCaptured()) {
    const char* level = l.level == bb::LogLevel::Error     ? "error"
                        : l.level == bb::LogLevel::Warning ? "warning"
                                                           : "info";
    lines.push_back({{"level", level}, {"text", l.text}});
  }
  return Ok({{"lines", lines}});
}

json AnalyticsCmd(Driver&, const json&) {
  json records = json::array();
  for (const std::string& r : bb::analytics::Analytics::TakeRecords()) {
    // The false argument turns off parse exceptions: bad text yields a discarded value instead.
    // Such a record is then passed on as a plain string, so one broken record does not lose the
    // rest.
    json parsed = json::parse(r, nullptr, false);
    records.push_back(parsed.is_discarded() ? json(r) : parsed);
  }
  return Ok({{"records", records}});
}

json Screenshot(Driver& d, const json& cmd) {
  std::string file = NeedString(cmd, "file");
  // The hook may be unset, so it is tested before the call and its absence is reported as a
  // command error.
  if (!d.hooks().screenshot) throw CommandError("screenshot needs the window");
  std::string why = d.hooks().screenshot(file);
  // As with the other calls that return a reason, an empty string means success.
  if (!why.empty()) throw CommandError(why);
  return Ok({{"file", file}});
}

}  // namespace

// These names are the command words scripts send. Each handler either returns a reply or throws
// CommandError.
void AddServiceCommands(std::map<std::string, Command>& t) {
  t["ads"] = Ads;
  t["banner_close"] = BannerClose;
  t["clock"] = ClockCmd;
  t["log"] = Log;
  t["analytics"] = AnalyticsCmd;
  t["screenshot"] = Screenshot;
}

}  // namespace drive
