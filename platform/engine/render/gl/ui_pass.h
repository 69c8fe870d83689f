#pragma once
// Dear ImGui, set up to draw the game's interface on top of the scene. ImGui
// only draws: the widgets stay the game's model.
#include <functional>
#include <string>
#include <vector>

#include <imgui.h>

#include "platform/engine/text/font_chain.h"

union SDL_Event;

namespace bb {

class Window;

// The overlay's font uses the interface's font files.
using text::kCjkFontPath;
using text::kFallbackFontPath;
using text::kThaiFontPath;

class UiPass {
 public:
  UiPass() = default;
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  // `texts`: every string the interface may show; glyphs are baked for those
  // characters only (plus Latin), which keeps the CJK atlas small.
  bool Init(Window& window, const std::vector<std::string>& texts, float fontSize = 22.0f);
  void Shutdown();
  bool ready() const { return ready_; }
  bool cjkFontLoaded() const { return cjkFont_ != nullptr; }
  ImFont* font() const { return cjkFont_; }
  int atlasWidth() const { return atlasW_; }
  int atlasHeight() const { return atlasH_; }

  // Texts about to be drawn: characters the atlas lacks (a text no list named,
  // such as one built at run time) are baked in before the frame. Characters the
  // font itself lacks are asked for once only.
  void EnsureGlyphs(const std::vector<std::string>& texts);

  void ProcessEvent(const SDL_Event& event);
  // One interface frame: `draw` fills the background draw list of the whole screen.
  void Draw(int width, int height, const std::function<void(ImDrawList&)>& draw);
  // What the last frame's interface sent: draw commands (callbacks included) and triangles.
  struct Counts {
    int draws = 0;
    int triangles = 0;
  };
  const Counts& counts() const { return counts_; }

 private:
  bool ready_ = false;
  Counts counts_;
  ImFont* cjkFont_ = nullptr;
  int atlasW_ = 0, atlasH_ = 0;
  bool BuildFont();
  float fontSize_ = 22.0f;
  ImVector<ImWchar> ranges_;
  std::vector<ImWchar> extra_;  // characters added since Init
  std::vector<ImWchar> asked_;  // every character ever asked for (sorted)
};

}  // namespace bb
