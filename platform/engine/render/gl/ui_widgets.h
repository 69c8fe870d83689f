#pragma once
// Turns the interface's drawing commands into ImGui draw-list calls.
#include <vector>

#include <imgui.h>

#include "platform/engine/render/ui_draw_list.h"

namespace bb {

class TextureCache;

void DrawUiCommands(ImDrawList& dl, const std::vector<UiDrawCmd>& cmds, ImFont* font, TextureCache& textures);

}  // namespace bb
