/*
 * Holds one table of names for the whole program, where an entry has either a finished picture or
 * a maker still to be run. The public functions hold gMutex for their whole call. Find and Border
 * both go through Lookup, which runs a waiting maker and then stores its picture or drops the
 * entry.
 */
#include "platform/engine/render/sprite_library.h"

#include <map>
#include <mutex>
#include <utility>

namespace bb::SpriteLibrary {
namespace {

std::mutex gMutex;
struct Entry {
  std::shared_ptr<Texture> picture;
  float border = 0;
  std::function<std::shared_ptr<Texture>()> make;  // set until the picture is made
};

std::map<std::string, Entry>& Table() {
  static std::map<std::string, Entry> table;
  return table;
}

}  // namespace

void Register(const std::string& name, std::shared_ptr<Texture> picture, float border) {
  std::lock_guard lock(gMutex);
  if (picture && picture->valid())
    Table()[name] = {std::move(picture), border > 0 ? border : 0, nullptr};
  else
    Table().erase(name);
}

void RegisterOnFirstUse(const std::string& name, std::function<std::shared_ptr<Texture>()> make, float border) {
  std::lock_guard lock(gMutex);
  if (make)
    Table()[name] = {nullptr, border > 0 ? border : 0, std::move(make)};
  else
    Table().erase(name);
}

// The entry, its picture made if it was registered to be made on first use; end() when unknown.
std::map<std::string, Entry>::iterator Lookup(const std::string& name) {
  // The caller must hold gMutex, also while it uses the returned iterator.
  auto it = Table().find(name);
  if (it == Table().end() || !it->second.make) return it;
  // The maker is taken out first, so it runs once per registration. It runs under gMutex, which is
  // not recursive, so it must not call back into this library.
  std::shared_ptr<Texture> made = std::exchange(it->second.make, nullptr)();
  if (!made || !made->valid()) {
    Table().erase(it);
    return Table().end();
  }
  it->second.picture = std::move(made);
  return it;
}

std::shared_ptr<Texture> Find(const std::string& name) {
  std::lock_guard lock(gMutex);
  auto it = Lookup(name);
  return it == Table().end() ? nullptr : it->second.picture;
}

float Border(const std::string& name) {
  std::lock_guard lock(gMutex);
  // Asking for the border makes the picture too, so a failed maker gives 0 here.
  auto it = Lookup(name);
  return it == Table().end() ? 0 : it->second.border;
}

void Clear() {
  std::lock_guard lock(gMutex);
  Table().clear();
}

}  // namespace bb::SpriteLibrary
