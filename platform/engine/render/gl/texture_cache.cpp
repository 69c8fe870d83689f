/*
 * Uploads each run-time picture once and hands back the same GL texture id while that picture
 * lives. Entries are keyed by the picture's address and hold it weakly, so the cache keeps no
 * picture alive. Uploads and deletions need the GL context current.
 */
#include "platform/engine/render/gl/texture_cache.h"

#include <epoxy/gl.h>

namespace bb {

unsigned TextureCache::Get(const std::shared_ptr<Texture>& t) {
  if (!t || !t->valid() || (t->channels != 3 && t->channels != 4)) return 0;
  auto it = entries_.find(t.get());
  // An address can be reused after a picture is freed; lock() then yields null or another owner,
  // so the old texture is not returned.
  if (it != entries_.end() && it->second.source.lock() == t) return it->second.id;
  if (it != entries_.end()) {  // same address, a new picture
    glDeleteTextures(1, &it->second.id);
    entries_.erase(it);
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // RGB rows are packed: at width 5 a row is 15 bytes, where the default alignment of 4 would step
  // 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  GLenum format = t->channels == 4 ? GL_RGBA : GL_RGB;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t->width, t->height, 0, format, GL_UNSIGNED_BYTE, t->pixels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  entries_[t.get()] = {t, id};
  return id;
}

void TextureCache::Sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextureCache::Release() {
  for (auto& [k, e] : entries_) glDeleteTextures(1, &e.id);
  entries_.clear();
}

}  // namespace bb
