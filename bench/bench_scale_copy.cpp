// deps: bb_render_gl
// What drawing the half-size 3-D view onto the window costs, one copy per iteration, for the ways
// of drawing it that llvmpipe treats differently: one triangle over the window or rectangles, an
// RGBA8 or a BGRA texture, a window with or without a depth buffer, bilinear or nearest, and
// glBlitFramebuffer. `SceneTarget::Resolve` (five rectangles, BGRA, no depth buffer) is the one
// the game uses, also at the window's own size (what needs a depth buffer there). Count them with
//   BENCH=bench_scale_copy scripts/frame_instructions build/dev BM_ScaleCopy
// (callgrind, llvmpipe on the calling thread: the same figure however loaded the machine is).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

#include "platform/engine/render/gl/scene_target.h"
#include "platform/engine/render/gl/shader.h"

#include "callgrind_marks.h"

using namespace bb;

namespace {

enum class Shape { Triangle, Rectangle, SceneTarget, Blit };
struct Way {
  const char* name;
  Shape shape;
  bool bgra, depth, linear;
  int divide = 2;  // the view's size: the window's over this
};
const Way kWays[] = {
    {"triangle_rgba8_depth", Shape::Triangle, false, true, true},  // the copy before SceneTarget's rectangles
    {"triangle_bgra_nodepth", Shape::Triangle, true, false, true},
    {"rectangle_rgba8_nodepth", Shape::Rectangle, false, false, true},
    {"rectangle_bgra_nodepth", Shape::Rectangle, true, false, true},
    {"scene_target", Shape::SceneTarget, true, false, true},
    {"scene_target_depth", Shape::SceneTarget, true, true, true},
    {"rectangle_bgra_nodepth_nearest", Shape::Rectangle, true, false, false},
    {"blit_depth", Shape::Blit, false, true, true},
    {"scene_target_1to1", Shape::SceneTarget, true, false, true, 1},  // the window-sized target
};

// One triangle over the window (`rectangle` 0), or one rectangle of two (1).
constexpr const char* kVertex = R"(#version 330 core
uniform int rectangle;
out vec2 uv;
const vec2 corners[6] = vec2[6](vec2(-1, -1), vec2(1, -1), vec2(1, 1), vec2(-1, -1), vec2(1, 1), vec2(-1, 1));
void main() {
  vec2 p = rectangle == 1 ? corners[gl_VertexID]
                          : vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
  uv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";
constexpr const char* kFragment = R"(#version 330 core
uniform sampler2D view;
in vec2 uv;
out vec4 color;
void main() { color = texture(view, uv); }
)";
// Something with edges and gradients to scale.
constexpr const char* kPattern = R"(#version 330 core
in vec2 uv;
out vec4 color;
void main() {
  float check = mod(floor(uv.x * 37.0) + floor(uv.y * 21.0), 2.0);
  color = vec4(uv.x, uv.y * check, 0.5 + 0.5 * sin(uv.x * 40.0) * cos(uv.y * 23.0), 1.0);
}
)";

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool Open(int width, int height, bool depth) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth ? 24 : 0);
    window = SDL_CreateWindow("copy", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    return context && SDL_GL_MakeCurrent(window, context) == 0;
  }
  ~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

void BM_ScaleCopy(benchmark::State& state) {
  const Way& way = kWays[state.range(0)];
  const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
  const int vw = w / way.divide, vh = h / way.divide;
  state.SetLabel(way.name);
  Window window;
  if (!window.Open(w, h, way.depth)) return state.SkipWithError(SDL_GetError());
  ShaderProgram copy, pattern;
  if (!copy.Build(kVertex, kFragment) || !pattern.Build(kVertex, kPattern))
    return state.SkipWithError(copy.error().c_str());
  unsigned vao = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);

  // The view: SceneTarget's own, or a texture made as the other ways make it.
  SceneTarget target;
  unsigned fbo = 0, texture = 0;
  if (way.shape == Shape::SceneTarget) {
    if (!target.Bind(vw, vh)) return state.SkipWithError("no scene target");
  } else {
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (way.bgra)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, vw, vh, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, vw, vh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const GLint filter = way.linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  }
  glViewport(0, 0, vw, vh);
  pattern.Use();
  glUniform1i(pattern.Uniform("rectangle"), 0);
  glDrawArrays(GL_TRIANGLES, 0, 3);

  auto once = [&] {
    if (way.shape == Shape::SceneTarget) {
      target.Resolve(w, h);
    } else if (way.shape == Shape::Blit) {
      glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
      glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
      glBlitFramebuffer(0, 0, vw, vh, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    } else {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      glViewport(0, 0, w, h);
      copy.Use();
      glUniform1i(copy.Uniform("view"), 0);
      glUniform1i(copy.Uniform("rectangle"), way.shape == Shape::Rectangle ? 1 : 0);
      glBindTexture(GL_TEXTURE_2D, texture);
      glBindVertexArray(vao);
      glDrawArrays(GL_TRIANGLES, 0, way.shape == Shape::Rectangle ? 6 : 3);
    }
    glFinish();  // the rasterizer's work is the copy's
  };
  for (int i = 0; i < 3; ++i) {  // the driver makes its shader variants
    once();
    SDL_GL_SwapWindow(window.window);
  }
  glFinish();
  CALLGRIND_ZERO_STATS;
  for (auto _ : state) once();
  CALLGRIND_DUMP_STATS_AT("measured copies");

  target.Release();
  if (fbo) glDeleteFramebuffers(1, &fbo);
  if (texture) glDeleteTextures(1, &texture);
  glDeleteVertexArrays(1, &vao);
  copy.Release();
  pattern.Release();
}

void Ways(benchmark::internal::Benchmark* b) {
  for (int size : {720, 1080})
    for (int i = 0; i < static_cast<int>(std::size(kWays)); ++i) b->Args({i, size * 16 / 9, size});
}

}  // namespace

BENCHMARK(BM_ScaleCopy)->Apply(Ways)->UseRealTime()->Unit(benchmark::kMillisecond);
