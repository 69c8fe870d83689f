#include "platform/engine/render/sprite_library.h"

#include <map>
#include <mutex>

namespace bb::SpriteLibrary {
namespace {

std::mutex gMutex;
struct Entry {
  std::shared_ptr<Texture> picture;
  float border = 0;
};

std::map<std::string, Entry>& Table() {
  static std::map<std::string, Entry> table;
  return table;
}

}  // namespace

void Register(const std::string& name, std::shared_ptr<Texture> picture, float border) {
  std::lock_guard lock(gMutex);
  if (picture && picture->valid())
    Table()[name] = {std::move(picture), border > 0 ? border : 0};
  else
    Table().erase(name);
}

std::shared_ptr<Texture> Find(const std::string& name) {
  std::lock_guard lock(gMutex);
  auto it = Table().find(name);
  return it == Table().end() ? nullptr : it->second.picture;
}

float Border(const std::string& name) {
  std::lock_guard lock(gMutex);
  auto it = Table().find(name);
  return it == Table().end() ? 0 : it->second.border;
}

void Clear() {
  std::lock_guard lock(gMutex);
  Table().clear();
}

}  // namespace bb::SpriteLibrary
