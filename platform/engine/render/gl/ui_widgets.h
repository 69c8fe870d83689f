#pragma once
// Turns the interface's drawing commands into ImGui draw-list calls.
#include <functional>
#include <span>
#include <vector>

#include <imgui.h>

#include "platform/engine/render/ui_draw_list.h"

namespace bb {

class TextDrawer;
class TextureCache;

// An ImGui colour, each channel clamped to 0..1.
ImU32 ToImColor(Color c);

// `onMeshes` is called at each Meshes command, in order, to put the 3-D pictures there.
void DrawUiCommands(ImDrawList& dl, std::span<const UiDrawCmd> cmds, TextDrawer& text, TextureCache& textures,
                    const std::function<void(ImDrawList&, const UiDrawCmd&)>& onMeshes = {});

}  // namespace bb
