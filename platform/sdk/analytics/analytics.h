#pragma once
// The analytics SDK as the game calls it. Events become records at once; the
// remote configuration arrives later, on the main thread, and each arrival
// raises OnRemoteConfigsUpdatedEvent. Everything belongs to the current world.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/event.h"
#include "platform/engine/core/world.h"
#include "platform/engine/io/http.h"
#include "platform/sdk/analytics/analytics_types.h"
#include "platform/sdk/analytics/record_log.h"

namespace bb::analytics {

struct Analytics {
  // Once per world; a second call is ignored with a warning.
  static void Initialize(const AnalyticsSettings& settings);
  static bool IsInitialized();

  static void AddProgressionEvent(ProgressionStatus status, const std::string& progression);
  static void AddAdEvent(AdAction action, AdType adType, const std::string& sdkName, const std::string& placement);
  static void AddDesignEvent(const std::string& eventId);

  static bool IsRemoteConfigsReady();
  static std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& defaultValue);
  static std::optional<std::string> GetRemoteConfigsValueAsString(const std::string& key);
  static Event<>& OnRemoteConfigsUpdatedEvent();

  // Records (JSON lines) sent since the last call.
  static std::vector<std::string> TakeRecords();
};

class AnalyticsService : public WorldService {
 public:
  void Initialize(const AnalyticsSettings& settings);
  bool initialized() const { return initialized_; }
  void Record(const std::string& line) { log_.Append(line); }
  RecordLog& log() { return log_; }

  bool ready() const { return ready_; }
  const std::map<std::string, std::string>& values() const { return values_; }
  Event<>& updated() { return updated_; }
  // Reads the source now (at the next frame for an address).
  void Refresh();

  void OnInput() override;

 private:
  void Arrive(const std::string& text);

  bool initialized_ = false;
  AnalyticsSettings settings_;
  RecordLog log_;
  bool ready_ = false;
  std::map<std::string, std::string> values_;
  Event<> updated_;
  bool readDue_ = false;
  double sinceRead_ = 0;
  std::shared_ptr<HttpRequest> request_;
};

}  // namespace bb::analytics
