#pragma once
// The interface's frames drawn in code: a card (rounded, a bright rim, a soft shadow under it) and a
// button face (rounded, lit from above, a darker lower edge, a short shadow). Grey levels on a clear
// ground, tinted by the Image that shows them, registered as sliced sprites so any size keeps its
// corners: "frame/card" and "frame/button".
#include <memory>
#include <string_view>

#include "platform/engine/io/image.h"

// The corner and edge width of every frame, in picture pixels (and points at the reference size).
inline constexpr float kInterfaceFrameBorder = 24;

// A `size` x `size` RGBA picture ("card" or "button"); null for an unknown name.
std::shared_ptr<bb::Texture> InterfaceFrame(std::string_view name, int size = 64);
// Registers both under "frame/<name>" with their border.
void RegisterInterfaceFrames();
