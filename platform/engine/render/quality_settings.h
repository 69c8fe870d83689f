#pragma once
// How finely the 3-D view is drawn. High draws it at the window's resolution; Low draws it at
// kLowRenderScale of the width and height and scales it up, bilinear (the interface is always drawn
// at the window's resolution). The player's choice wins; without one, the window's default for
// what draws it: Low on a software renderer, where every shaded pixel costs the processor.
#include <string_view>

namespace bb::QualitySettings {

enum class Level { Low, High };

inline constexpr float kLowRenderScale = 0.5f;

Level level();
bool chosen();  // the player picked the level (else it is the device's default)
void SetLevel(Level level);
void ClearChoice();
void SetDeviceDefault(Level level);
// The 3-D view's share of the window's width and height for the current level.
float renderScale();
// Back to High with no choice and no device default (tests).
void Reset();

// Whether an OpenGL renderer's name (GL_RENDERER) is one that draws on the processor.
bool IsSoftwareRenderer(std::string_view rendererName);

}  // namespace bb::QualitySettings
