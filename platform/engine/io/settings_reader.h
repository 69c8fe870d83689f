#pragma once
// Reads a settings file: one JSON object whose dotted keys ("ads.appId" is
// {"ads":{"appId":...}}) each fill one value. An unknown key is warned about; a
// value of the wrong type is refused and the value stays as it was. Log lines
// name keys only, never values: some values are secrets.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace bb {

// One settable key: its dotted name, and how it takes a JSON value (false: wrong type).
struct SettingsKey {
  std::string name;
  std::function<bool(const nlohmann::json&)> take;
};
using SettingsKeys = std::vector<SettingsKey>;

SettingsKey TextKey(std::string name, std::string& into);
SettingsKey NumberKey(std::string name, double& into);
SettingsKey IntegerKey(std::string name, int& into);
SettingsKey FlagKey(std::string name, bool& into);
// A whole number of bytes; a negative one is refused.
SettingsKey ByteCountKey(std::string name, int64_t& into);
// A number clamped to [low, high]: a float cannot hold every double.
SettingsKey ClampedKey(std::string name, float& into, double low, double high);

// Hands each key of the JSON object in `text` to `keys`. False when the text is
// not a (bounded) JSON object, with why in `problem` (a syntax fault with its
// line and column); then no key was taken.
bool ReadSettingsJson(const std::string& text, const SettingsKeys& keys, std::string& problem);

// The text of a settings file (bounded like any JSON from outside); nothing when it cannot be read.
std::optional<std::string> ReadSettingsFile(const std::string& path);

}  // namespace bb
