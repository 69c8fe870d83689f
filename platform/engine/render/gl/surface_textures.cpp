#include "platform/engine/render/gl/surface_textures.h"

#include <epoxy/gl.h>

#include "platform/engine/render/surface_cache.h"

namespace bb {
namespace {

unsigned Upload(int size, const std::vector<uint8_t>& pixels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glBindTexture(GL_TEXTURE_2D, 0);
  return id;
}

}  // namespace

SurfaceTextureCache::Pair SurfaceTextureCache::Get(const MaterialParams& material) {
  if (!material.textured()) return {};
  const uint64_t key = SurfaceKey(material);
  if (auto it = entries_.find(key); it != entries_.end()) return it->second;
  Pair p;
  SurfaceTextures t = LoadSurface(material);
  if (t.valid()) p = {Upload(t.size, t.albedo), Upload(t.size, t.detail)};
  entries_[key] = p;  // a failure is not retried every frame
  return p;
}

void SurfaceTextureCache::Release() {
  for (auto& [k, p] : entries_) {
    if (p.albedo) glDeleteTextures(1, &p.albedo);
    if (p.detail) glDeleteTextures(1, &p.detail);
  }
  entries_.clear();
}

}  // namespace bb
