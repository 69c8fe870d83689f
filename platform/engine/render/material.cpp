/*
 * Keeps named surfaces in one process-wide table behind a mutex; registering stores a copy under a
 * stable id, and lookup hands back a copy, answering built-in names before it takes the lock.
 */
#include "platform/engine/render/material.h"

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "platform/engine/core/log.h"

namespace bb {
namespace {

struct Registry {
  std::mutex m;
  std::map<std::string, MaterialParams, std::less<>> named;
  std::set<std::string, std::less<>> warned;
  int nextId = 1;
};

Registry& Materials() {
  static Registry r;
  return r;
}

}  // namespace

void RegisterMaterial(std::string_view name, MaterialParams params) {
  Registry& r = Materials();
  std::lock_guard lock(r.m);
  auto it = r.named.find(name);
  // A name registered again keeps its id while everything else is replaced; the caller's own id is
  // overwritten. Counting starts at 1, which leaves 0 to the built-ins.
  params.id = it != r.named.end() ? it->second.id : r.nextId++;
  r.named[std::string(name)] = params;
}

MaterialParams LookupMaterial(std::string_view name) {
  if (name.empty() || name == "Default") return {};
  if (name == "Unlit") {
    MaterialParams p;
    p.lit = false;
    return p;
  }
  if (name == "Metal") {
    MaterialParams p;
    p.specular = 0.6f;
    p.shininess = 48.0f;
    return p;
  }
  Registry& r = Materials();
  std::lock_guard lock(r.m);
  if (auto it = r.named.find(name); it != r.named.end()) return it->second;
  if (r.warned.find(name) == r.warned.end()) {
    r.warned.emplace(name);
    Debug::LogWarning("Unknown material \"" + std::string(name) + "\", drawing it as Default");
  }
  return {};
}

}  // namespace bb
