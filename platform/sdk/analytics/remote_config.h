#pragma once
// The remote configuration as the game reads it: every value as text.
#include <map>
#include <optional>
#include <string>

namespace bb::analytics {

// A JSON object of keys to values. Strings are taken as they are; numbers,
// booleans, arrays and objects as their JSON text; null as absent. Anything
// else than an object gives nothing and `error` says why.
std::optional<std::map<std::string, std::string>> ParseRemoteConfig(const std::string& text, std::string* error);

}  // namespace bb::analytics
