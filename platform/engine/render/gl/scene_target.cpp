#include "platform/engine/render/gl/scene_target.h"

#include <epoxy/gl.h>

#include "platform/engine/core/log.h"

namespace bb {
namespace {

// The view is scaled by drawing it as a texture over the window, not with glBlitFramebuffer: a
// software renderer makes its blits' shaders anew in every process (about 80 ms of a start on one
// core), while this program's compiled form comes from the driver's shader cache. Both filter
// bilinearly from the same texel positions: the picture is the same.
constexpr const char* kScaleVertex = R"(#version 330 core
out vec2 uv;
void main() {
  // One triangle covering the window: (-1,-1), (3,-1), (-1,3).
  vec2 p = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
  uv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";
constexpr const char* kScaleFragment = R"(#version 330 core
uniform sampler2D view;
in vec2 uv;
out vec4 color;
void main() { color = texture(view, uv); }
)";

}  // namespace

bool SceneTarget::Bind(int width, int height) {
  if (failed_ || width <= 0 || height <= 0) return false;
  if ((fbo_ == 0 || width != width_ || height != height_) && !Make(width, height)) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Release();
    failed_ = true;
    Debug::LogWarning("The 3-D view is drawn at the window's resolution: no offscreen target");
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  return true;
}

bool SceneTarget::Make(int width, int height) {
  ReleaseTarget();
  if (!scale_.id() && !scale_.Build(kScaleVertex, kScaleFragment)) {
    Debug::LogWarning("scaling the 3-D view: " + scale_.error());
    return false;
  }
  if (!vao_) glGenVertexArrays(1, &vao_);
  glGenFramebuffers(1, &fbo_);
  glGenTextures(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, color_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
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

void SceneTarget::Resolve(int windowWidth, int windowHeight) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowWidth, windowHeight);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  scale_.Use();
  glUniform1i(scale_.Uniform("view"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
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
