#pragma once
// GL textures of the textured materials (albedo and detail), mip-mapped and repeating, made on
// first use from the surface cache (read from disk, else generated).
#include <cstdint>
#include <map>

#include "platform/engine/render/material.h"

namespace bb {

class SurfaceTextureCache {
 public:
  struct Pair {
    unsigned albedo = 0, detail = 0;
  };
  SurfaceTextureCache() = default;
  SurfaceTextureCache(const SurfaceTextureCache&) = delete;
  SurfaceTextureCache& operator=(const SurfaceTextureCache&) = delete;

  // Zeros when the material has no pattern or its pixels could not be made.
  Pair Get(const MaterialParams& material);
  void Release();  // needs the context current

 private:
  std::map<uint64_t, Pair> entries_;
};

}  // namespace bb
