#pragma once
// The remote configuration as the game reads it: every value as text.
#include <map>
#include <optional>
#include <string>

#include "platform/engine/io/bounded_json.h"

namespace bb::analytics {

// A configuration is a flat list of short values: anything near these limits is not one.
inline constexpr JsonLimits kRemoteConfigLimits{64 * 1024, 16};

// A JSON object of keys to values. Strings are taken as they are; numbers,
// booleans, arrays and objects as their JSON text; null as absent. Anything
// else than an object, or text beyond kRemoteConfigLimits, gives nothing and
// `error` says why.
std::optional<std::map<std::string, std::string>> ParseRemoteConfig(const std::string& text, std::string* error);

}  // namespace bb::analytics
