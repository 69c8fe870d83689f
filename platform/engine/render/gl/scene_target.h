#pragma once
// An offscreen colour and depth target for the 3-D view when it is drawn below the window's
// resolution, scaled onto the window (bilinear) before the interface is drawn on top at full size.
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
  // Scales what was drawn onto the window's framebuffer (bound afterwards).
  void Resolve(int windowWidth, int windowHeight);
  void Release();  // needs the context current

 private:
  bool Make(int width, int height);
  void ReleaseTarget();  // the buffers of one size; the program and vertex array stay

  unsigned fbo_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
  int width_ = 0, height_ = 0;
  bool failed_ = false;
  ShaderProgram scale_;
};

}  // namespace bb
