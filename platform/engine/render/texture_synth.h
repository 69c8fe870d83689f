#pragma once
// Surface textures made in code from a material's pattern, colours and seed: an albedo picture and
// a detail picture (tangent-space normal in RGB, roughness in A), both tileable, square, RGBA.
// The same parameters always give the same pixels, so they can be cached on disk by a key.
#include <cstdint>
#include <vector>

#include "platform/engine/render/material.h"

namespace bb {

struct SurfaceTextures {
  int size = 0;
  std::vector<uint8_t> albedo;  // size * size * 4, row 0 at texture coordinate v = 0
  std::vector<uint8_t> detail;  // normal (x along u, y along v, z out) * 0.5 + 0.5, roughness

  bool valid() const {
    return size > 0 && albedo.size() == static_cast<size_t>(size) * size * 4 && detail.size() == albedo.size();
  }
};

// Pixels of a textured material (an empty result for SurfacePattern::None or a size below 8).
SurfaceTextures GenerateSurface(const MaterialParams& material, int size = 256);
// FNV-1a over both pictures: equal pixels, equal hash.
uint64_t SurfaceHash(const SurfaceTextures& textures);
// What decides the pixels (pattern, seed, colours, bump, roughness, size, generator version):
// the name of the surface's cache file.
uint64_t SurfaceKey(const MaterialParams& material, int size = 256);

}  // namespace bb
