#include "platform/engine/render/gl/ui_widgets.h"

#include <cstdint>

#include "platform/engine/render/gl/texture_cache.h"

namespace bb {
namespace {

ImU32 ToImColor(Color c) {
  return ImGui::ColorConvertFloat4ToU32(ImVec4(Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)));
}

void DrawLabel(ImDrawList& dl, const UiDrawCmd& c, ImFont* font) {
  if (!font) font = ImGui::GetFont();
  float size = c.fontPixels > 1 ? c.fontPixels : 1;
  // Texts wrap inside their rectangle, then sit by their alignment.
  float wrap = c.rect.width > 0 ? c.rect.width : 0;
  ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, wrap, c.text.c_str(), c.text.c_str() + c.text.size());
  int a = static_cast<int>(c.alignment);
  float fx = (a % 3) * 0.5f, fy = (a / 3) * 0.5f;
  ImVec2 pos(c.rect.x + (c.rect.width - extent.x) * fx, c.rect.y + (c.rect.height - extent.y) * fy);
  dl.AddText(font, size, pos, ToImColor(c.color), c.text.c_str(), c.text.c_str() + c.text.size(), wrap);
}

}  // namespace

void DrawUiCommands(ImDrawList& dl, const std::vector<UiDrawCmd>& cmds, ImFont* font, TextureCache& textures) {
  for (const UiDrawCmd& c : cmds) {
    ImVec2 lo(c.rect.x, c.rect.y), hi(c.rect.x + c.rect.width * c.fill, c.rect.y + c.rect.height);
    switch (c.kind) {
      case UiDrawKind::Fill: dl.AddRectFilled(lo, hi, ToImColor(c.color)); break;
      case UiDrawKind::Picture: {
        unsigned id = textures.Get(c.texture);
        if (id)
          dl.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)), lo, hi, ImVec2(0, 0), ImVec2(c.fill, 1),
                      ToImColor(c.color));
        else
          dl.AddRectFilled(lo, hi, ToImColor(c.color));
        break;
      }
      case UiDrawKind::Label: DrawLabel(dl, c, font); break;
      case UiDrawKind::SliderBar: {
        float midY = c.rect.y + c.rect.height * 0.5f, h = c.rect.height * 0.25f;
        ImVec2 end(c.rect.x + c.rect.width, midY + h);
        dl.AddRectFilled(ImVec2(c.rect.x, midY - h), end, IM_COL32(60, 60, 60, 220), h);
        float x = c.rect.x + c.rect.width * c.fill;
        dl.AddRectFilled(ImVec2(c.rect.x, midY - h), ImVec2(x, midY + h), ToImColor({0.35f, 0.7f, 1.0f, c.color.a}), h);
        dl.AddCircleFilled(ImVec2(x, midY), c.rect.height * 0.5f, ToImColor(c.color));
        break;
      }
    }
  }
}

}  // namespace bb
