/*
 * Flattens a size-limited JSON object into a map of texts, leaving nested values as JSON text.
 */
#include "platform/sdk/analytics/remote_config.h"

#include "platform/engine/io/bounded_json.h"

namespace bb::analytics {

std::optional<std::map<std::string, std::string>> ParseRemoteConfig(const std::string& text, std::string* error) {
  std::optional<nlohmann::json> parsed = ParseBoundedJson(text, kRemoteConfigLimits, error);
  if (!parsed) return std::nullopt;
  const nlohmann::json& json = *parsed;
  if (!json.is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it->is_null()) continue;
    // dump() would put quotes around a string, so strings are fetched directly: "x" gives x, 5
    // gives 5 and [1,2] gives [1,2].
    values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
  }
  return values;
}

}  // namespace bb::analytics
