/*
 * Fills a caller's own variables from a JSON settings text. The caller builds a list of keys, each
 * bound by reference to one variable, and passes it with the text; nested objects are flattened to
 * dotted names and each value goes to the key of that name. Values are written straight into the
 * variables during the walk, so whatever they held before serves as the default.
 */
#include "platform/engine/io/settings_reader.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/core/log.h"
#include "platform/engine/io/bounded_json.h"

namespace bb {

using Json = nlohmann::json;

// The key holds a reference to `into`, so the variable must outlive every use of the key. The same
// goes for the other key makers below.
SettingsKey TextKey(std::string name, std::string& into) {
  return {std::move(name), [&into](const Json& v) {
            if (!v.is_string()) return false;
            into = v.get<std::string>();
            return true;
          }};
}

SettingsKey NumberKey(std::string name, double& into) {
  return {std::move(name), [&into](const Json& v) {
            if (!v.is_number()) return false;
            into = v.get<double>();
            return true;
          }};
}

// A number written with a fraction, even 5.0, is refused.
SettingsKey IntegerKey(std::string name, int& into) {
  return {std::move(name), [&into](const Json& v) {
            if (!v.is_number_integer()) return false;
            into = v.get<int>();
            return true;
          }};
}

SettingsKey FlagKey(std::string name, bool& into) {
  return {std::move(name), [&into](const Json& v) {
            if (!v.is_boolean()) return false;
            into = v.get<bool>();
            return true;
          }};
}

SettingsKey ByteCountKey(std::string name, int64_t& into) {
  return {std::move(name), [&into](const Json& v) {
            if (!v.is_number_integer() || v.get<int64_t>() < 0) return false;
            into = v.get<int64_t>();
            return true;
          }};
}

// Clamps as a double before narrowing, so with a range of 0 to 3600 the value 1e300 becomes 3600.
// `low` must not exceed `high`, as std::clamp requires.
SettingsKey ClampedKey(std::string name, float& into, double low, double high) {
  return {std::move(name), [&into, low, high](const Json& v) {
            if (!v.is_number()) return false;
            into = static_cast<float>(std::clamp(v.get<double>(), low, high));
            return true;
          }};
}

namespace {

// The first entry wins if two share a name. The pointer leads into the caller's list, which must
// not change during the walk.
const SettingsKey* FindKey(const SettingsKeys& keys, const std::string& name) {
  for (const SettingsKey& k : keys)
    if (k.name == name) return &k;
  return nullptr;
}

// True when `name` is the dotted start of some key ("ads" of "ads.appId").
bool IsPrefix(const SettingsKeys& keys, const std::string& name) {
  for (const SettingsKey& k : keys) {
    std::string_view n = k.name;
    if (n.size() > name.size() && n.substr(0, name.size()) == name && n[name.size()] == '.') return true;
  }
  return false;
}

// For {"ads":{"appId":"x"}}, "ads" is no key but starts one, so the call recurses with that prefix
// and finds "ads.appId".
void Apply(const Json& obj, const std::string& prefix, const SettingsKeys& keys) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    std::string name = prefix.empty() ? it.key() : prefix + "." + it.key();
    if (const SettingsKey* k = FindKey(keys, name)) {
      if (!k->take(it.value())) Debug::LogWarning("Settings: \"" + name + "\" has the wrong type; keeping its default");
    } else if (IsPrefix(keys, name)) {
      if (it.value().is_object())
        Apply(it.value(), name, keys);
      else
        Debug::LogWarning("Settings: \"" + name + "\" has the wrong type; keeping its default");
    } else {
      Debug::LogWarning("Settings: unknown key \"" + LogExcerpt(name) + "\"");
    }
  }
}

}  // namespace

// Returns true even when single keys were refused or unknown. `problem` is written only on
// failure, and variables whose keys are absent from the text are not reset.
bool ReadSettingsJson(const std::string& text, const SettingsKeys& keys, std::string& problem) {
  std::string why;
  std::optional<Json> j = ParseBoundedJson(text, {}, &why);
  if (!j || !j->is_object()) {
    // Where a hand-edited file breaks, so it can be mended.
    problem = j ? std::string("not a JSON object") : why + (why == "not valid JSON" ? WhereJsonBreaks(text) : "");
    return false;
  }
  Apply(*j, "", keys);
  return true;
}

std::optional<std::string> ReadSettingsFile(const std::string& path) {
  return ReadFileHead(path, JsonLimits{}.maxBytes);
}

}  // namespace bb
