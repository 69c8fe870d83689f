#pragma once
// The drive mode: one JSON command per line in, one JSON result line out.
// QA and the end-to-end tests play the game through it, headless or in the
// window; how a frame is stepped is the caller's business (fixed delta
// headless, real time with drawing in the window).
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace drive {

struct DriveHooks {
  // Runs one frame; false when the run has to end (the window closed).
  std::function<bool()> stepFrame;
  // Window only: writes the current frame to a PNG; "" on success, else why not.
  std::function<std::string(const std::string& file)> screenshot;
  // Window only: puts one device event into the window's own event queue, as the system would
  // (`{"type":"mouse_down","x":..,"y":..,"button":"left"}`, key, finger and gamepad events);
  // "" on success, else why not.
  std::function<std::string(const nlohmann::json& event)> pushEvent;
};

class Driver {
 public:
  explicit Driver(DriveHooks hooks);

  // {"ok":true,...} or {"ok":false,"error":"..."}; never throws.
  nlohmann::json Execute(const nlohmann::json& command);
  // A blank line gives an empty string (nothing to answer).
  std::string ExecuteLine(std::string_view line);
  bool quitRequested() const { return quit_; }

  // Used by the commands.
  bool Step();
  // Frames until `seconds` of unscaled time have passed; false when the run ended.
  bool StepSeconds(double seconds, const std::function<void()>& beforeEachFrame = {});
  void RequestQuit() { quit_ = true; }
  const DriveHooks& hooks() const { return hooks_; }

 private:
  DriveHooks hooks_;
  bool quit_ = false;
  bool ended_ = false;
};

}  // namespace drive
