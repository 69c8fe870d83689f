/*
 * Turns game calls into JSON records in the current world's log and keeps that world's remote
 * configuration fresh. The static calls look up the service anew on each call, so without a world
 * events are dropped and queries answer with defaults. Initialize, Refresh and the interval timer
 * merely set readDue_; OnInput then reads a file at once, or starts a request whose answer a later
 * frame picks up. Either way a successful read ends in Arrive, which replaces the whole value map
 * and raises the update event.
 */
#include "platform/sdk/analytics/analytics.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/log.h"
#include "platform/engine/core/time.h"
#include "platform/sdk/analytics/remote_config.h"

namespace bb::analytics {

namespace {

AnalyticsService* Current() {
  World* w = World::CurrentOrNull();
  return w ? &w->Service<AnalyticsService>() : nullptr;
}

bool IsAddress(const std::string& source) {
  return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

// Does not ask for Initialize first: a record sent earlier waits in the log and is written once
// the log opens.
void Send(nlohmann::json record) {
  AnalyticsService* s = Current();
  if (!s) return;
  s->Record(record.dump());
}

// Two pairs that each start with a string make a JSON object, not an array. Its keys are kept
// sorted, so a design event is dumped with eventId first, then kind, then time.
nlohmann::json Base(const char* kind) { return nlohmann::json{{"time", RecordTimeNow()}, {"kind", kind}}; }

}  // namespace

// ---------------------------------------------------------------- service

void AnalyticsService::Initialize(const AnalyticsSettings& settings) {
  if (initialized_) {
    Debug::LogWarning("[analytics] already initialised; the new settings are ignored");
    return;
  }
  initialized_ = true;
  settings_ = settings;
  if (settings_.dataFolder.empty())
    Debug::LogWarning("[analytics] no data folder; records stay in memory");
  else
    log_.Open(settings_.dataFolder);
  if (!settings_.remoteConfigSource.empty()) {
    if (IsAddress(settings_.remoteConfigSource)) World::Current().Service<HttpService>();
    readDue_ = true;  // at the next frame, so that handlers subscribed meanwhile hear the first arrival
  }
}

void AnalyticsService::Refresh() {
  if (initialized_ && !settings_.remoteConfigSource.empty()) readDue_ = true;
}

// Text that fails to parse changes nothing: old values and readiness stay and no event is raised.
// On success the map is replaced, not merged, so keys absent from the new text disappear. The
// event comes last so that handlers already see the new values.
void AnalyticsService::Arrive(const std::string& text) {
  std::string error;
  auto parsed = ParseRemoteConfig(text, &error);
  if (!parsed) {
    Debug::LogWarning("[analytics] remote configuration from " + settings_.remoteConfigSource + " is " + error +
                      "; the previous values stay");
    return;
  }
  values_ = std::move(*parsed);
  ready_ = true;
  updated_.Raise();
}

void AnalyticsService::OnInput() {
  if (!initialized_ || settings_.remoteConfigSource.empty()) return;
  if (request_) {
    // One request at a time: while it runs, the timer stands still and a Refresh stays noted in
    // readDue_, to be served once the answer is in.
    if (!request_->isDone) return;
    // Taken out of the member before Arrive runs handlers, so the service holds no finished
    // request meanwhile.
    auto done = std::move(request_);
    request_.reset();
    if (done->result == HttpResult::Success && done->responseCode == 200)
      Arrive(done->text());
    else
      Debug::LogWarning("[analytics] remote configuration request failed (" +
                        (done->responseCode ? "status " + std::to_string(done->responseCode) : done->error) +
                        "); the previous values stay");
  }
  if (settings_.remoteConfigInterval > 0) {
    sinceRead_ += Time::unscaledDeltaTime;
    // The small tolerance absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which
    // must still count as an interval of 1.
    if (sinceRead_ + 1e-9 >= settings_.remoteConfigInterval) readDue_ = true;
  }
  if (!readDue_) return;
  readDue_ = false;
  // Any read restarts the interval and the excess is dropped: with an interval of 1 and frames of
  // 0.3 the read comes at 1.2 and counting resumes from 0, not 0.2.
  sinceRead_ = 0;
  const std::string& source = settings_.remoteConfigSource;
  if (IsAddress(source)) {
    request_ = Http::Get(source);
    return;
  }
  std::optional<std::string> text = ReadFileHead(source, kRemoteConfigLimits.maxBytes);
  // With an interval of 0 a failed read is not repeated until Refresh is called.
  if (!text) {
    Debug::LogWarning("[analytics] cannot read remote configuration " + source + "; the previous values stay");
    return;
  }
  Arrive(*text);
}

// ---------------------------------------------------------------- SDK calls

void Analytics::Initialize(const AnalyticsSettings& settings) {
  if (AnalyticsService* s = Current()) s->Initialize(settings);
}

bool Analytics::IsInitialized() {
  AnalyticsService* s = Current();
  return s && s->initialized();
}

void Analytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
  auto r = Base("progression");
  r["status"] = ToText(status);
  r["progression"] = progression;
  Send(std::move(r));
}

void Analytics::AddAdEvent(AdAction action, AdType adType, const std::string& sdkName, const std::string& placement) {
  auto r = Base("ad");
  r["action"] = ToText(action);
  r["adType"] = ToText(adType);
  r["sdkName"] = sdkName;
  r["placement"] = placement;
  Send(std::move(r));
}

void Analytics::AddDesignEvent(const std::string& eventId) {
  auto r = Base("design");
  r["eventId"] = eventId;
  Send(std::move(r));
}

bool Analytics::IsRemoteConfigsReady() {
  AnalyticsService* s = Current();
  return s && s->ready();
}

std::string Analytics::GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue) {
  // The default stands in for a missing key, not for an empty value, which is returned as it is.
  return GetRemoteConfigsValueAsString(key).value_or(defaultValue);
}

std::optional<std::string> Analytics::GetRemoteConfigsValueAsString(const std::string& key) {
  AnalyticsService* s = Current();
  if (!s) return std::nullopt;
  auto it = s->values().find(key);
  if (it == s->values().end()) return std::nullopt;
  return it->second;
}

Event<>& Analytics::OnRemoteConfigsUpdatedEvent() {
  static Event<> none;  // no world: subscriptions go nowhere
  AnalyticsService* s = Current();
  return s ? s->updated() : none;
}

std::vector<std::string> Analytics::TakeRecords() {
  AnalyticsService* s = Current();
  return s ? s->log().Take() : std::vector<std::string>{};
}

}  // namespace bb::analytics
