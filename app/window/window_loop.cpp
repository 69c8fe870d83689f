#include "app/window/window_loop.h"

#include <SDL.h>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <string_view>
#include <thread>

#include "app/autoplay/autoplay.h"
#include "app/drive/drive_line.h"
#include "app/drive/driver.h"
#include "app/launch/run_loop.h"
#include "app/window/ad_cards.h"
#include "app/window/device_events.h"
#include "app/window/mini_map.h"
#include "app/window/pad_and_touch.h"
#include "app/window/window_input.h"
#include "game/util/player_options.h"
#include "game/util/window_size.h"
#include "platform/engine/app/application.h"
#include "platform/engine/app/screen.h"
#include "platform/engine/audio/audio_listener.h"
#include "platform/engine/audio/audio_mixer.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/io/engine_settings.h"
#include "platform/engine/render/gl/frame_overlays.h"
#include "platform/engine/render/gl/renderer.h"
#include "platform/engine/render/quality_settings.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/ui_lookup.h"
#include "platform/fps/input_device.h"
#include "platform/sdk/mediation/test_ad_network.h"

namespace {

std::string g_error;

// A display to show the window on, or an SDL video driver asked for by name
// (SDL_VIDEODRIVER=offscreen for captures without a screen).
bool HasDisplay() {
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* s = std::getenv(v); s && *s) return true;
  return false;
}

// SDL's video start asks libdbus for the session bus (screensaver, input methods). With none to be
// found (no address, no $XDG_RUNTIME_DIR/bus) libdbus "autolaunches": it forks the game to look for
// dbus-launch along PATH. Where dbus-launch is not installed that cannot succeed and only costs the
// start; an address that fails at once skips it. True when it was set (taken back after the start).
bool SkipHopelessBusLaunch() {
  namespace fs = std::filesystem;
  if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus && *bus) return false;
  std::error_code ec;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime && *runtime && fs::exists(fs::path(runtime) / "bus", ec))
    return false;
  const char* path = std::getenv("PATH");
  for (std::string_view rest = path ? path : ""; !rest.empty();) {
    const size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    if (!dir.empty() && fs::exists(fs::path(dir) / "dbus-launch", ec)) return false;
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
  }
  return setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/no-session-bus", 0) == 0;
}

// Drive lines read on their own thread so the window keeps drawing while stdin is quiet.
class LineQueue {
 public:
  explicit LineQueue(std::shared_ptr<std::istream> in) : in_(std::move(in)) {
    std::thread([this, in = in_] {
      std::string line;
      while (drive::ReadDriveLine(*in, line)) {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
      }
      std::lock_guard<std::mutex> lock(mutex_);
      ended_ = true;
    }).detach();
  }
  // A line when one is waiting.
  bool Take(std::string& line) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (lines_.empty()) return false;
    line = std::move(lines_.front());
    lines_.pop_front();
    return true;
  }
  bool ended() {
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_ && lines_.empty();
  }

 private:
  std::shared_ptr<std::istream> in_;
  std::mutex mutex_;
  std::deque<std::string> lines_;
  bool ended_ = false;
};

// Sounds are heard from the camera: it carries the listener when the scene gave none.
void EnsureListenerOnCamera() {
  bb::Camera* cam = bb::Camera::main();
  if (!cam || cam->GetComponent<bb::AudioListener>()) return;
  if (bb::FindObjectOfType<bb::AudioListener>()) return;
  cam->gameObject()->AddComponent<bb::AudioListener>();
}

// Focus loss pauses the way the player would: through the pause button, when the scene has one.
void PauseThroughPanel() {
  if (bb::Time::timeScale == 0) return;
  if (bb::GameObject* pause = bb::UI::FindByName("pauseBtn")) bb::UI::Click(pause);
}

class WindowRun {
 public:
  WindowRun(bb::World& world, const CommandLine& o) : world_(world), options_(o), limits_(o) {}

  bool Open() {
    bb::RendererOptions ro;
    ro.targetFrameRate = bb::EngineSettings::Get().targetFrameRate;
    if (options_.windowWidth > 0) {
      ro.window.width = options_.windowWidth;
      ro.window.height = options_.windowHeight;
    }
    // Labels are drawn by the text engine; ImGui's font serves only the overlays.
    ro.uiTexts = {bb::kImmediateGuiGlyphs};
    // The size the player left the window at, unless the command line asks for one.
    if (options_.windowWidth <= 0 && PlayerOptions::windowWidth > 0 && PlayerOptions::windowHeight > 0) {
      ro.window.width = PlayerOptions::windowWidth;
      ro.window.height = PlayerOptions::windowHeight;
    }
    // Fingers are handled as fingers (PadAndTouch), not as a mouse SDL makes up from them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!renderer_.Open(ro)) {
      g_error = renderer_.error();
      return false;
    }
    if (!options_.quality.empty())  // this run only: the saved choice stays as it is
      bb::QualitySettings::SetLevel(options_.quality == "high" ? bb::QualitySettings::Level::High
                                                               : bb::QualitySettings::Level::Low);
    if (!world_.Service<bb::AudioMixer>().UseSdlBackend())
      bb::Debug::LogWarning("audio: no sound device, playing silent");
    if (auto* n = bb::mediation::CurrentTestAdNetwork()) n->SetClosesItself(false);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      bb::Debug::LogWarning(std::string("gamepads: not available: ") + SDL_GetError());
    if (PlayerOptions::fullScreen) bb::Screen::SetResolution(renderer_.width(), renderer_.height(), true);
    renderer_.SetEventHook(
        [this](const SDL_Event& e) { padTouch_.OnEvent(e, world_, renderer_.width(), renderer_.height()); });
    renderer_.SetHiddenInView(IsMiniMapMarker);
    renderer_.SetOverlay([this](ImDrawList& l) {
      DrawMiniMap(l, renderer_.width(), renderer_.height());
      bb::DrawImmediateGui(l, world_, renderer_.width(), renderer_.height(), renderer_.ui().font());
      ads_.Draw(l, renderer_.width(), renderer_.height());
      if (PlayerOptions::showFps) DrawFrameRate(l);
    });
    bb::ScreenCapture::SetHook(bb::MakeCaptureHook(renderer_, world_));
    last_ = SDL_GetPerformanceCounter();
    return true;
  }

  // One real-time frame: input, simulation, drawing, the cap. False when the run ends.
  bool Frame() {
    if (limits_.Reached() || bb::Application::isQuitRequested() || world_.quitRequested()) return false;
    bool adUp = ads_.fullScreenShowing();
    // While an ad card covers the screen the interface underneath gets no clicks.
    // The captured pointer belongs to the look: its clicks never reach the interface.
    const bb::WindowInput& in = renderer_.PollInput(adUp || captured_ ? nullptr : &world_);
    if (in.quit) return false;
    if (in.focusLost) {
      focused_ = false;
      bridge_.ReleaseAll();
      padTouch_.ReleaseAll();
      PauseThroughPanel();
    }
    if (in.focusGained) focused_ = true;
    if (in.Pressed("F11") || in.altEnterPressed) ToggleFullScreen();
    // Our own record of the capture: drivers without a relative mouse (offscreen) still play the same way.
    bool wasCaptured = captured_;
    if (in.resized && !bb::Screen::fullScreen()) RememberWindowSize();
    // Alt held frees the pointer for the head-up display's buttons; fingers need no captured mouse.
    bool captured =
        ShouldCapturePointer(focused_, adUp, in.Held("Alt") || bb::LastInputDevice::current == bb::InputDevice::Touch);
    if (captured != wasCaptured) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
    captured_ = captured;
    if (!captured) ads_.HandlePointer(in, renderer_.width(), renderer_.height());
    bridge_.Apply(in, wasCaptured, captured);
    padTouch_.Update(world_);

    Uint64 now = SDL_GetPerformanceCounter();
    float dt =
        static_cast<float>(static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency()));
    last_ = now;
    if (bot_) {
      ads_.TapCloseWhenShown();  // headless the network closes its cards itself; here the bot taps the cross
      bot_->BeforeFrame();
    }
    world_.Step(std::min(dt, bb::Time::maximumDeltaTime));
    ++limits_.framesRun;
    EnsureListenerOnCamera();
    renderer_.ShowFrame(world_);
    // For timing the start from outside: the launcher reads this line the moment it comes.
    if (limits_.framesRun == 1 && options_.reportFirstFrame) std::cout << "first frame" << std::endl;
    return true;
  }

  static void ToggleFullScreen() {
    PlayerOptions::SetFullScreen(!bb::Screen::fullScreen());
    ApplyWindowMode();
  }

  void RememberWindowSize() {
    int w = 0, h = 0;
    SDL_GetWindowSize(renderer_.window().sdlWindow(), &w, &h);
    if (w > 0 && h > 0 && (w != PlayerOptions::windowWidth || h != PlayerOptions::windowHeight))
      PlayerOptions::SetWindowSize(w, h);
  }

  // Frames a second over the last half second, in the top-left corner.
  void DrawFrameRate(ImDrawList& l) {
    ++fpsFrames_;
    Uint64 now = SDL_GetPerformanceCounter();
    double since = static_cast<double>(now - fpsSince_) / static_cast<double>(SDL_GetPerformanceFrequency());
    if (since >= 0.5) {
      fpsShown_ = static_cast<int>(fpsFrames_ / since + 0.5);
      fpsFrames_ = 0;
      fpsSince_ = now;
    }
    std::string text = std::to_string(fpsShown_) + " FPS";
    l.AddText(ImVec2(8, 6), IM_COL32(255, 255, 120, 230), text.c_str());
  }

  std::string Screenshot(const std::string& file) {
    renderer_.Render(world_);
    return bb::WritePng(renderer_.Capture(), file) ? "" : "could not write " + file;
  }

  int Run() {
    if (options_.autoplay) bot_ = std::make_unique<Autoplay>([](const std::string& l) { std::cout << l << std::endl; });
    if (!options_.drive.empty()) {
      std::string error;
      auto in = OpenDriveInput(options_.drive, error);
      if (!in) {
        std::cerr << error << '\n';
        return 2;
      }
      LineQueue queue(in);
      drive::Driver driver(
          {[this] { return Frame(); }, [this](const std::string& f) { return Screenshot(f); },
           [this](const nlohmann::json& e) { return PushDeviceEvent(e, renderer_.window().sdlWindow()); }});
      std::string line;
      bool running = true;
      while (running && !driver.quitRequested()) {
        if (queue.Take(line)) {
          std::string answer = driver.ExecuteLine(line);
          if (!answer.empty()) std::cout << answer << std::endl;
        } else {
          running = Frame();
        }
      }
    } else {
      while (Frame() && !(bot_ && bot_->finished())) {
      }
      if (bot_) std::cout << bot_->Summary() << std::endl;
    }
    if (!options_.screenshot.empty()) {
      std::string why = Screenshot(options_.screenshot);
      if (!why.empty()) std::cerr << why << '\n';
    }
    SDL_SetRelativeMouseMode(SDL_FALSE);
    bb::ScreenCapture::SetHook(nullptr);
    renderer_.Close();
    return 0;
  }

 private:
  bb::World& world_;
  const CommandLine& options_;
  StopLimits limits_;
  bb::Renderer renderer_;
  WindowInputBridge bridge_;
  AdCards ads_;
  std::unique_ptr<Autoplay> bot_;
  bool focused_ = true;
  bool captured_ = false;
  PadAndTouch padTouch_;
  int fpsFrames_ = 0, fpsShown_ = 0;
  Uint64 fpsSince_ = 0;
  Uint64 last_ = 0;
};

}  // namespace

std::string WindowError() { return g_error; }

std::optional<int> RunWindow(bb::World& world, const CommandLine& options) {
  // Without a display SDL would fall back to an invisible window nobody can play in.
  if (!HasDisplay()) {
    g_error = "no display: DISPLAY and WAYLAND_DISPLAY are not set";
    return std::nullopt;
  }
  // A display named but out of reach: SDL would quietly open its invisible offscreen window instead.
  const bool noBus = SkipHopelessBusLaunch();
  if (const char* asked = std::getenv("SDL_VIDEODRIVER"); !asked || !*asked) {
    const int started = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (noBus) unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (started != 0) {
      g_error = std::string("no display: ") + SDL_GetError();
      return std::nullopt;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string found = driver ? driver : "";
    if (found.empty() || found == "offscreen" || found == "dummy") {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      const char* display = std::getenv("DISPLAY");
      g_error = std::string("no display: ") +
                (display && *display ? "DISPLAY=" + std::string(display) : "the display") + " cannot be reached";
      return std::nullopt;
    }
  }
  // The video started by the check above serves the window too (starting it again cost as much
  // once more); it is stopped when the run ends.
  const bool started = SDL_WasInit(SDL_INIT_VIDEO) != 0;
  std::optional<int> code;
  {
    WindowRun run(world, options);
    const bool opened = run.Open();
    if (noBus) unsetenv("DBUS_SESSION_BUS_ADDRESS");  // the video has started: children see the real state
    if (opened) code = run.Run();
  }
  if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return code;
}
