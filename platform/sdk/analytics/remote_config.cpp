#include "platform/sdk/analytics/remote_config.h"

#include <nlohmann/json.hpp>

namespace bb::analytics {

std::optional<std::map<std::string, std::string>> ParseRemoteConfig(const std::string& text, std::string* error) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    if (error) *error = "not valid JSON";
    return std::nullopt;
  }
  if (!json.is_object()) {
    if (error) *error = "not a JSON object";
    return std::nullopt;
  }
  std::map<std::string, std::string> values;
  for (auto it = json.begin(); it != json.end(); ++it) {
    if (it->is_null()) continue;
    values[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
  }
  return values;
}

}  // namespace bb::analytics
