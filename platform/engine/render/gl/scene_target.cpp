#include "platform/engine/render/gl/scene_target.h"

#include <epoxy/gl.h>

#include "platform/engine/core/log.h"

namespace bb {
namespace {

// The view is scaled by drawing it as a texture over the window, not with glBlitFramebuffer: a
// software renderer makes its blits' shaders anew in every process (about 80 ms of a start on one
// core), while this program's compiled form comes from the driver's shader cache. Both filter
// bilinearly from the same texel positions: the same picture, within the 3 of 255 levels that
// llvmpipe's 1/256 weights give.
//
// Drawn so that llvmpipe takes its row-by-row path for plain texture copies instead of shading
// pixel by pixel (a third fewer instructions): axis-aligned rectangles of two triangles each (not
// one triangle over the window), a texture stored as B8G8R8A8 (the unsized RGBA of BGRA texels),
// no depth test or blending, and a target without a depth buffer (the window has none). The
// inside rectangle's reads stay within the view; only the 4-pixel border round it pays for the
// clamping at the view's edge. Flushed, so the interface drawn next shares no tile with it.
// Unscaled (the window-sized target) it is one rectangle read nearest: the same pixels, and
// llvmpipe copies whole rows then (a border's rectangles, whose texture steps round to a hair off
// one texel a pixel, would send it texel by texel).
constexpr const char* kScaleVertex = R"(#version 330 core
uniform vec2 size;     // of the target, in pixels
uniform float border;  // 0: the first rectangle is the whole target
out vec2 uv;
void main() {
  int r = gl_VertexID / 6, k = gl_VertexID % 6;
  float b = border;
  vec4 rect = r == 0 ? vec4(b, b, size.x - b, size.y - b)
            : r == 1 ? vec4(0.0, 0.0, size.x, b)
            : r == 2 ? vec4(0.0, size.y - b, size.x, size.y)
            : r == 3 ? vec4(0.0, b, b, size.y - b)
            : vec4(size.x - b, b, size.x, size.y - b);
  // Counter-clockwise: (x0,y0) (x1,y0) (x1,y1), then (x0,y0) (x1,y1) (x0,y1).
  bool right = k == 1 || k == 2 || k == 4;
  bool top = k == 2 || k == 4 || k == 5;
  uv = vec2(right ? rect.z : rect.x, top ? rect.w : rect.y) / size;
  gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
)";
constexpr const char* kScaleFragment = R"(#version 330 core
uniform sampler2D view;
in vec2 uv;
out vec4 color;
void main() { color = texture(view, uv); }
)";
constexpr float kBorder = 4;
constexpr int kRectangleVertices = 6;

}  // namespace

bool SceneTarget::Bind(int width, int height) {
  if (failed_ || width <= 0 || height <= 0) return false;
  if ((fbo_ == 0 || width != width_ || height != height_) && !Make(width, height)) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Release();
    failed_ = true;
    Debug::LogWarning("no offscreen target: what it would hold is drawn straight into the window");
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

bool SceneTarget::Make(int width, int height) {
  ReleaseTarget();
  if (!scale_.id()) {
    if (!scale_.Build(kScaleVertex, kScaleFragment)) {
      Debug::LogWarning("scaling the 3-D view: " + scale_.error());
      return false;
    }
    // Looked up once: the copy is drawn every frame.
    sizeUniform_ = scale_.Uniform("size");
    borderUniform_ = scale_.Uniform("border");
    scale_.Use();
    glUniform1i(scale_.Uniform("view"), 0);
  }
  if (!vao_) glGenVertexArrays(1, &vao_);
  glGenFramebuffers(1, &fbo_);
  glGenTextures(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, color_);
  // Unsized, with BGRA texels: Mesa then stores it as B8G8R8A8, the order its copy path reads.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  nearest_ = false;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) return false;
  width_ = width;
  height_ = height;
  return true;
}

void SceneTarget::Resolve(int width, int height, unsigned into) {
  glBindFramebuffer(GL_FRAMEBUFFER, into);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  const bool unscaled = width == width_ && height == height_;
  scale_.Use();
  glUniform2f(sizeUniform_, static_cast<float>(width), static_cast<float>(height));
  glUniform1f(borderUniform_, unscaled ? 0.0f : kBorder);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  if (unscaled != nearest_) {
    const GLint filter = unscaled ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    nearest_ = unscaled;
  }
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, unscaled ? kRectangleVertices : 5 * kRectangleVertices);
  glFlush();
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);  // the next frame draws into it
}

void SceneTarget::ReleaseTarget() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  fbo_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

void SceneTarget::Release() {
  ReleaseTarget();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  vao_ = 0;
  scale_.Release();
}

}  // namespace bb
