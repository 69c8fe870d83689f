#pragma once
// The window's frame: events in, scene and interface drawn, frame capped, and
// a capture on request. One per process.
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/render/camera_view.h"
#include "platform/engine/render/frame_data.h"
#include "platform/engine/render/frame_pacer.h"
#include "platform/engine/render/gl/capture.h"
#include "platform/engine/render/gl/input_map.h"
#include "platform/engine/render/gl/scene_pass.h"
#include "platform/engine/render/gl/scene_target.h"
#include "platform/engine/render/gl/text_drawer.h"
#include "platform/engine/render/gl/texture_cache.h"
#include "platform/engine/render/gl/ui_pass.h"
#include "platform/engine/render/gl/window.h"
#include "platform/engine/render/ui_draw_list.h"

namespace bb {

class World;
class GameObject;

struct RendererOptions {
  WindowOptions window;
  int targetFrameRate = 60;
  std::vector<std::string> uiTexts;  // glyphs to bake into the overlay's (ImGui's) font
  float fontSize = 22.0f;
};

class Renderer {
 public:
  Renderer() = default;
  ~Renderer() { Close(); }
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // False with `error()` set when no window or GL 3.3 context can be made:
  // the caller then runs headless.
  bool Open(const RendererOptions& options);
  void Close();
  bool isOpen() const { return window_.isOpen(); }
  const std::string& error() const { return error_; }

  // Drains the window's events into this frame's input; with a world, pointer
  // events also go to its interface (EventSystem).
  const WindowInput& PollInput(World* world = nullptr);
  const WindowInput& input() const { return input_; }

  // Scene from `camera` (at QualitySettings::renderScale of the window's size, scaled up), then the interface (every
  // active canvas, with the meshes that belong to a widget drawn after it), then the overlay (may be empty). Also
  // reports the drawable size as Screen's size.
  void Render(const World& world, const CameraView& camera);
  // From the main camera (Camera::main), else from the world origin.
  void Render(const World& world) { Render(world, CameraView::Main()); }
  // Render in two halves: what the world shows now gathered (no driver calls), then drawn. Draw
  // draws what the last Collect gathered, once.
  void Collect(const World& world, const CameraView& camera);
  void Collect(const World& world) { Collect(world, CameraView::Main()); }
  void Draw();
  void SetOverlay(std::function<void(ImDrawList&)> overlay) { overlay_ = std::move(overlay); }
  // Sees every window event as it is drained (gamepad and finger events are the caller's).
  void SetEventHook(std::function<void(const SDL_Event&)> hook) { eventHook_ = std::move(hook); }
  // Meshes of objects this names stay out of the 3-D view (markers meant for a map drawn elsewhere).
  void SetHiddenInView(std::function<bool(const GameObject&)> hidden) { hidden_ = std::move(hidden); }
  // The frame just rendered (call before Present).
  FrameImage Capture() const { return CaptureFrame(width(), height()); }
  // Shows the frame rendered last (none rendered since the last call: nothing to show), then waits
  // out the frame cap.
  void Present();
  // The game loop's frame, from the main camera, after the world's step: gathered, drawn and
  // presented. A software renderer's swap waits for its threads, so there the frame drawn the time
  // before is presented only once this one is gathered (they shade it while the world steps), and
  // this one is drawn after; a GPU's frame is drawn and presented at once (no frame of delay
  // under the frame cap). The first frame is presented at once either way.
  void ShowFrame(const World& world);

  void SetTargetFrameRate(int fps) { pacer_.SetTargetFrameRate(fps); }
  int width() const { return window_.width(); }
  int height() const { return window_.height(); }
  Window& window() { return window_; }
  UiPass& ui() { return ui_; }
  const ScenePass& scene() const { return scene_; }
  TextDrawer& text() { return text_; }

  // A widget's 3-D pictures, drawn from inside the interface's draw list so they land after that
  // widget and under whatever comes later (other canvases, ad cards, the mini-map).
  struct OverWidgetDraw {
    ScenePass* pass;
    const FrameData* frame;
    const GameObject* host;
    const CameraView* camera;
    int width, height;
  };

 private:
  Window window_;
  ScenePass scene_;
  SceneTarget target_;  // the 3-D view below the window's resolution
  SceneTarget full_;    // at the window's size, for what needs a depth buffer there
  UiPass ui_;
  TextureCache textures_;
  TextDrawer text_;
  FramePacer pacer_;
  WindowInput input_;
  std::function<void(ImDrawList&)> overlay_;
  std::function<void(const SDL_Event&)> eventHook_;
  std::function<bool(const GameObject&)> hidden_;
  std::string error_;
  double frameStart_ = 0;
  long frames_ = 0;            // frames rendered since the window opened
  bool viewDrawn_ = false;     // the 3-D view has been drawn at least once
  bool unshown_ = false;       // rendered since the last Present
  bool shownOnce_ = false;     // a frame has been presented
  bool presentsLate_ = false;  // a software renderer: see ShowFrame
  CameraView camera_;          // the view Collect gathered from
  bool gathered_ = false;      // collected and not yet drawn
  // The frame's gathered lists, kept with their room from frame to frame.
  FrameData frame_;
  std::vector<UiDrawCmd> widgets_;
  std::span<const UiDrawCmd> shown_;  // the commands drawn this frame: those after a full-window cover
  std::vector<OverWidgetDraw> pictures_;
};

}  // namespace bb
