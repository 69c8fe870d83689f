#pragma once
// Surface textures made in code from a material's pattern and seed: one tileable, square RGBA
// picture per surface, read with a single fetch: the tangent-space normal's x and y in R and G (z
// follows), a brightness in B (half the factor, so 0.5 leaves the colour as it is) and in A how far
// the texel is from the material's accent colour (0: mortar, grout, seams) to its base colour (1).
// Colours stay out of the pixels, so themes share textures. The same parameters always give the
// same pixels, so they can be cached on disk by a key.
#include <cstdint>
#include <vector>

#include "platform/engine/render/material.h"

namespace bb {

struct SurfaceTextures {
  int size = 0;
  std::vector<uint8_t> pixels;  // size * size * 4, row 0 at texture coordinate v = 0; x along u, y along v

  bool valid() const { return size > 0 && pixels.size() == static_cast<size_t>(size) * size * 4; }
};

// Pixels of a textured material (an empty result for SurfacePattern::None or a size below 8).
SurfaceTextures GenerateSurface(const MaterialParams& material, int size = 256);
// FNV-1a over the pixels: equal pixels, equal hash.
uint64_t SurfaceHash(const SurfaceTextures& textures);
// What decides the pixels (pattern, seed, bump, size, generator version):
// the name of the surface's cache file.
uint64_t SurfaceKey(const MaterialParams& material, int size = 256);

}  // namespace bb
