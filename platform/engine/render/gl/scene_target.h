#pragma once
// An offscreen colour and depth target, drawn onto another framebuffer (the window) scaled to its
// size, bilinear: the 3-D view below the window's resolution, and whatever needs a depth buffer at
// the window's own size (the window has none).
#include "platform/engine/render/gl/shader.h"

namespace bb {

class SceneTarget {
 public:
  SceneTarget() = default;
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Binds a `width` x `height` target (made, or remade at a new size); false when the driver
  // cannot make one, and then every later call (the caller draws into the window instead).
  bool Bind(int width, int height);
  unsigned framebuffer() const { return fbo_; }
  // Draws what it holds over all of framebuffer `into` (the window by default), `width` x
  // `height`; `into` is bound afterwards.
  void Resolve(int width, int height, unsigned into = 0);
  void Release();  // needs the context current

 private:
  bool Make(int width, int height);
  void ReleaseTarget();  // the buffers of one size; the program and vertex array stay

  unsigned fbo_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
  int width_ = 0, height_ = 0;
  bool failed_ = false;
  bool nearest_ = false;  // the texture is read nearest (drawn unscaled)
  ShaderProgram scale_;
  int sizeUniform_ = -1, borderUniform_ = -1;
};

}  // namespace bb
