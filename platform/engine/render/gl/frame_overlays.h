#pragma once
// What the window draws or reads besides the scene and the interface: the
// immediate-mode labels and gizmos of the frame, and the screen capture the
// game asks for at the end of a frame.
#include <imgui.h>

#include "platform/engine/app/screen_capture.h"

namespace bb {

class World;
class Renderer;

// The labels of the last draw phase, then (while the overlay is on) the gizmos
// seen from the main camera, over a `width` x `height` frame.
void DrawImmediateGui(ImDrawList& dl, World& world, int width, int height, ImFont* font);
// Renders the world once more and reads the frame back, so the picture shows the
// scene as it is at the moment of the capture.
ScreenCapture::Hook MakeCaptureHook(Renderer& renderer, World& world);
// Characters the labels need in the interface font.
inline constexpr const char* kImmediateGuiGlyphs = "FPS: 0123456789.-宽高";

}  // namespace bb
