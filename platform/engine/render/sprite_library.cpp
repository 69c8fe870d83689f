#include "platform/engine/render/sprite_library.h"

#include <map>
#include <mutex>

namespace bb::SpriteLibrary {
namespace {

std::mutex gMutex;
std::map<std::string, std::shared_ptr<Texture>>& Table() {
  static std::map<std::string, std::shared_ptr<Texture>> table;
  return table;
}

}  // namespace

void Register(const std::string& name, std::shared_ptr<Texture> picture) {
  std::lock_guard lock(gMutex);
  if (picture && picture->valid())
    Table()[name] = std::move(picture);
  else
    Table().erase(name);
}

std::shared_ptr<Texture> Find(const std::string& name) {
  std::lock_guard lock(gMutex);
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second;
}

void Clear() {
  std::lock_guard lock(gMutex);
  Table().clear();
}

}  // namespace bb::SpriteLibrary
