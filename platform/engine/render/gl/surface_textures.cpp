#include "platform/engine/render/gl/surface_textures.h"

#include <epoxy/gl.h>

#include "platform/engine/render/mip_chain.h"
#include "platform/engine/render/surface_cache.h"

namespace bb {
namespace {

unsigned Upload(int size, const std::vector<uint8_t>& pixels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The levels below are averaged here, not by glGenerateMipmap (see mip_chain.h); a size that
  // does not halve down to one texel is left to the driver.
  if ((size & (size - 1)) != 0) {
    glGenerateMipmap(GL_TEXTURE_2D);
  } else {
    std::vector<uint8_t> level = pixels;
    for (int l = 1, s = size; s > 1; ++l) {
      level = HalveRgba(level, s);
      s /= 2;
      glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, s, s, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    }
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  GL_LINEAR_MIPMAP_NEAREST);  // the nearest level: half the reads, and the software renderer feels it
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  return id;
}

}  // namespace

unsigned SurfaceTextureCache::Get(const MaterialParams& material) {
  if (!material.textured()) return 0;
  const uint64_t key = SurfaceKey(material);
  if (auto it = entries_.find(key); it != entries_.end()) return it->second;
  SurfaceTextures t = LoadSurface(material);
  const unsigned id = t.valid() ? Upload(t.size, t.pixels) : 0;
  entries_[key] = id;  // a failure is not retried every frame
  return id;
}

void SurfaceTextureCache::Release() {
  for (auto& [k, id] : entries_)
    if (id) glDeleteTextures(1, &id);
  entries_.clear();
}

}  // namespace bb
