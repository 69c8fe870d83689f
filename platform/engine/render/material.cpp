#include "platform/engine/render/material.h"

#include <mutex>
#include <set>
#include <string>

#include "platform/engine/core/log.h"

namespace bb {

MaterialParams LookupMaterial(std::string_view name) {
  if (name.empty() || name == "Default") return {};
  if (name == "Unlit") return {false, 0.0f, 1.0f};
  if (name == "Metal") return {true, 0.6f, 48.0f};
  static std::mutex m;
  static std::set<std::string, std::less<>> warned;
  std::lock_guard lock(m);
  if (warned.find(name) == warned.end()) {
    warned.emplace(name);
    Debug::LogWarning("Unknown material \"" + std::string(name) + "\", drawing it as Default");
  }
  return {};
}

}  // namespace bb
