#pragma once
// GL textures of the interface's run-time pictures (downloaded icons and the
// like), uploaded on first use and dropped once the picture is gone.
#include <map>
#include <memory>

#include "platform/engine/ui/texture.h"

namespace bb {

class TextureCache {
 public:
  TextureCache() = default;
  ~TextureCache() { Release(); }
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // 0 when the picture is malformed (size and pixel count disagree).
  unsigned Get(const std::shared_ptr<Texture>& texture);
  // Frees textures whose pictures no one holds any more.
  void Sweep();
  void Release();

 private:
  struct Entry {
    std::weak_ptr<Texture> source;
    unsigned id = 0;
  };
  std::map<const Texture*, Entry> entries_;
};

}  // namespace bb
