#pragma once
// GL textures of the textured materials, mip-mapped and repeating, made on first use from the
// surface cache (read from disk, else generated).
#include <cstdint>
#include <map>

#include "platform/engine/render/material.h"

namespace bb {

class SurfaceTextureCache {
 public:
  SurfaceTextureCache() = default;
  SurfaceTextureCache(const SurfaceTextureCache&) = delete;
  SurfaceTextureCache& operator=(const SurfaceTextureCache&) = delete;

  // 0 when the material has no pattern or its pixels could not be made.
  unsigned Get(const MaterialParams& material);
  void Release();  // needs the context current

 private:
  std::map<uint64_t, unsigned> entries_;
};

}  // namespace bb
