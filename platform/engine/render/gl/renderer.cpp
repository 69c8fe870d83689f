#include "platform/engine/render/gl/renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/core/log.h"
#include "platform/engine/core/world.h"
#include "platform/engine/render/frame_data.h"
#include "platform/engine/render/gl/pointer_route.h"
#include "platform/engine/render/gl/ui_widgets.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/render/ui_draw_list.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/screen.h"

namespace bb {
namespace {

void DrawOverWidgetCallback(const ImDrawList*, const ImDrawCmd* cmd) {
  auto* d = static_cast<const Renderer::OverWidgetDraw*>(cmd->UserCallbackData);
  d->pass->DrawOverWidget(*d->frame, d->host, *d->camera, d->width, d->height);
}

// The window (or `framebuffer`, drawn onto it later) cleared to `c` as the interface would draw it
// (the same 8-bit channels).
void ClearWindow(Color c, int width, int height, unsigned framebuffer) {
  const ImU32 u = ToImColor(c);
  auto channel = [u](int shift) { return static_cast<float>((u >> shift) & 0xFF) / 255.0f; };
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(channel(IM_COL32_R_SHIFT), channel(IM_COL32_G_SHIFT), channel(IM_COL32_B_SHIFT),
               channel(IM_COL32_A_SHIFT));
  glClear(GL_COLOR_BUFFER_BIT);
}

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

bool Renderer::Open(const RendererOptions& o) {
  Close();
  if (!window_.Open(o.window)) {
    error_ = window_.error();
    return false;
  }
  // A software renderer pays for every shaded pixel: its default draws the 3-D view smaller.
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  presentsLate_ = name && QualitySettings::IsSoftwareRenderer(name);
  QualitySettings::SetDeviceDefault(presentsLate_ ? QualitySettings::Level::Low : QualitySettings::Level::High);
  if (!scene_.Init()) {
    error_ = "scene shader: " + scene_.error();
    Close();
    return false;
  }
  if (!ui_.Init(window_, o.uiTexts, o.fontSize)) Debug::LogWarning("Interface drawing is off: ImGui could not start");
  pacer_.SetTargetFrameRate(o.targetFrameRate);
  frameStart_ = Now();
  frames_ = 0;
  viewDrawn_ = false;
  return true;
}

void Renderer::Close() {
  if (window_.isOpen()) {
    textures_.Release();
    text_.Release();
    ui_.Shutdown();
    target_.Release();
    full_.Release();
    scene_.Release();
  }
  window_.Close();
}

const WindowInput& Renderer::PollInput(World* world) {
  input_.BeginFrame();
  float scale = 1;
  if (window_.isOpen()) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.sdlWindow(), &ww, &wh);
    if (ww > 0) scale = static_cast<float>(width()) / static_cast<float>(ww);
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    ui_.ProcessEvent(e);
    MapEvent(e, input_);
    if (eventHook_) eventHook_(e);
    if (world) RoutePointerEvent(e, world->Service<EventSystem>(), scale, height());
  }
  return input_;
}

void Renderer::Render(const World& world, const CameraView& camera) {
  Collect(world, camera);
  Draw();
}

void Renderer::ShowFrame(const World& world) {
  Collect(world);
  if (!presentsLate_) {
    Draw();
    Present();
    return;
  }
  const bool first = !shownOnce_;
  Present();  // the frame drawn the time before: the driver's threads shaded it while the world stepped
  Draw();
  if (first) Present();  // the first frame at once: the start is timed to it
}

void Renderer::Collect(const World& world, const CameraView& camera) {
  if (!window_.isOpen()) return;
  Screen::SetSize(width(), height());
  camera_ = camera;
  CollectFrame(world, camera, frame_, hidden_);
  CollectUi(world, height(), widgets_);
  gathered_ = true;
}

void Renderer::Draw() {
  if (!window_.isOpen() || !gathered_) return;
  gathered_ = false;
  const CameraView& camera = camera_;
  int w = width(), h = height();
  // Under a full-window opaque notice or panel (the first frame of every start shows one) the 3-D
  // view cannot be seen and is not drawn. Once, on the frame after the first, it is drawn behind
  // the cover all the same: a software renderer makes its shaders then, not when the cover goes.
  const int cover = LastScreenCover(widgets_, w, h);
  const bool viewHidden = cover >= 0 && (frames_ == 0 || viewDrawn_);
  ++frames_;
  // The window has no depth buffer (llvmpipe scales the view onto a target without one by a third
  // fewer instructions): what needs depth at the window's size, the view at full resolution and
  // the interface's 3-D pictures, is drawn into `full_` and that onto the window.
  bool scaled = false, viewInFull = false;
  if (viewHidden) {
    scene_.SkipFrame();
  } else {
    const float scale = QualitySettings::renderScale();
    const int sw = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
    const int sh = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
    scaled = (sw < w || sh < h) && target_.Bind(sw, sh);
    if (scaled)
      scene_.Draw(frame_, camera, sw, sh, target_.framebuffer());
    else if ((viewInFull = full_.Bind(w, h)))
      scene_.Draw(frame_, camera, w, h, full_.framebuffer());
    else
      scene_.Draw(frame_, camera, w, h);
    viewDrawn_ = true;
    glFlush();  // a software renderer shades the view on its threads while this one lays out the interface
  }
  // What lies under the cover is not drawn; the cover itself becomes a clear of the window to its
  // colour (the same pixels: it is opaque), which costs a software renderer far less than shading it.
  const size_t first = static_cast<size_t>(cover + 1);
  shown_ = std::span<const UiDrawCmd>(widgets_.data() + first, widgets_.size() - first);
  text_.Prepare(shown_);  // layouts and new glyphs, uploaded before ImGui draws
  // Pictures may come with the frame's widgets (only the offer's cards have them): then the
  // interface too is drawn into `full_`.
  const bool uiInFull = !frame_.overInterface.empty() && full_.Bind(w, h);
  const unsigned ui = uiInFull ? full_.framebuffer() : 0;
  if (scaled)
    target_.Resolve(w, h, ui);
  else if (viewInFull && !uiInFull)
    full_.Resolve(w, h);
  if (cover >= 0) ClearWindow(widgets_[static_cast<size_t>(cover)].color, w, h, ui);
  glBindFramebuffer(GL_FRAMEBUFFER, ui);
  // Kept until ImGui has drawn: the callbacks read them (room for every command, so none moves).
  // The lambdas hold two pointers at most: std::function keeps them without a heap block.
  pictures_.clear();
  pictures_.reserve(shown_.size());
  ui_.Draw(w, h, [this, &camera](ImDrawList& dl) {
    DrawUiCommands(dl, shown_, text_, textures_, [this, &camera](ImDrawList& list, const UiDrawCmd& c) {
      pictures_.push_back({&scene_, &frame_, c.host, &camera, width(), height()});
      list.AddCallback(DrawOverWidgetCallback, &pictures_.back());
      list.AddCallback(ImDrawCallback_ResetRenderState, nullptr);
    });
    if (overlay_) overlay_(dl);
  });
  if (uiInFull) full_.Resolve(w, h);
  textures_.Sweep();
  // The rest of the frame goes to the driver now: a software renderer shades it while the caller
  // steps the next frame, before Present waits for it.
  glFlush();
  unshown_ = true;
}

void Renderer::Present() {
  if (!window_.isOpen()) return;
  if (unshown_) {
    window_.Swap();
    shownOnce_ = true;
  }
  unshown_ = false;
  double wait = pacer_.WaitSeconds(frameStart_, Now());
  if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  frameStart_ = Now();
}

}  // namespace bb
