#pragma once
// One hidden window for a whole test suite: opening one costs about 0.1 s, so
// suites open it in SetUpTestSuite and skip their tests when there is no GL.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/render/gl/renderer.h"
#include "support/offscreen_video.h"

namespace bbtest {

// A hidden w x h window, uncapped, with `uiTexts` baked into its font. Null,
// with `skip` saying why, when no GL 3.3 context can be had.
inline bb::Renderer* OpenHiddenRenderer(int w, int h, std::vector<std::string> uiTexts, std::string& skip) {
  UseOffscreenVideoWithoutDisplay();
  auto* renderer = new bb::Renderer;
  bb::RendererOptions o;
  o.window.width = w;
  o.window.height = h;
  o.window.hidden = true;
  o.window.vsync = false;
  o.targetFrameRate = 0;
  o.uiTexts = std::move(uiTexts);
  if (renderer->Open(o)) return renderer;
  skip = "no GL 3.3 context: " + renderer->error();
  delete renderer;
  return nullptr;
}

inline void CloseHiddenRenderer(bb::Renderer*& renderer) {
  delete renderer;
  renderer = nullptr;
}

}  // namespace bbtest
