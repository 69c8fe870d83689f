/*
 * Walks a frame's interface commands in order and appends ImGui geometry for each, so later
 * commands cover earlier ones. Turned or shaded fills and pictures leave early for a hand-built
 * quad; the rest go through the switch, with labels passed to TextDrawer and meshes to the
 * caller's callback. Picture ids come from TextureCache, which may upload on the spot, so the GL
 * context must be current. TextDrawer::Prepare has to run first, since its Draw emits nothing
 * without a texture.
 */
#include "platform/engine/render/gl/ui_widgets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include <imgui_internal.h>

#include "platform/engine/render/gl/text_drawer.h"
#include "platform/engine/render/gl/texture_cache.h"

namespace bb {

ImU32 ToImColor(Color c) {
  return ImGui::ColorConvertFloat4ToU32(
      ImVec4(Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)));
}

namespace {

// A turned or shaded fill or picture: one quad with a colour per corner. `texture` 0 draws a plain fill.
void DrawQuad(ImDrawList& dl, const UiDrawCmd& c, ImTextureID texture) {
  std::array<Vector2, 4> p = c.corners;
  // Corners run top-left, top-right, bottom-right, bottom-left; the fill, colour and uv steps
  // below all rely on that order.
  if (!c.turned) {
    const Rect& r = c.rect;
    p = {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x + r.width, r.y + r.height},
         Vector2{r.x, r.y + r.height}};
  }
  // A filled image draws the left share of its width.
  p[1] = p[0] + (p[1] - p[0]) * c.fill;
  // The left corners stay and the right ones slide towards them along their own edge, so this also
  // holds for a turned quad: width 200 at fill 0.25 ends 50 pixels from the left.
  p[2] = p[3] + (p[2] - p[3]) * c.fill;
  std::array<ImU32, 4> col;
  for (size_t i = 0; i < 4; ++i) {
    Color k = c.shaded ? c.cornerColors[i] : c.color;
    // i % 3 != 0 picks corners 1 and 2, whose left partners are 0 and 3. The colour is taken where
    // the cut falls, so the gradient is cropped, not squeezed: red 0 to 1 at fill 0.5 ends at 0.5.
    if (c.shaded && i % 3 != 0) {  // the right corners follow the filled edge
      const Color& left = c.cornerColors[i == 1 ? 0 : 3];
      k = {left.r + (k.r - left.r) * c.fill, left.g + (k.g - left.g) * c.fill, left.b + (k.b - left.b) * c.fill,
           left.a + (k.a - left.a) * c.fill};
    }
    col[i] = ToImColor(k);
  }
  ImVec2 uv[4];
  if (texture) {
    uv[0] = {0, 0}, uv[1] = {c.fill, 0}, uv[2] = {c.fill, 1}, uv[3] = {0, 1};
    dl.PushTextureID(texture);
  } else {
    // Pointing every corner at the atlas's white pixel lets a plain fill use the texture already
    // bound, without a new draw command for it.
    for (ImVec2& u : uv) u = dl._Data->TexUvWhitePixel;
  }
  dl.PrimReserve(6, 4);
  // Read after PrimReserve, which may restart the vertex count at a new offset, and before
  // PrimWriteVtx advances it.
  const ImDrawIdx base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
  for (ImDrawIdx i : {0, 1, 2, 0, 2, 3}) dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
  for (size_t i = 0; i < 4; ++i) dl.PrimWriteVtx(ImVec2(p[i].x, p[i].y), uv[i], col[i]);
  if (texture) dl.PopTextureID();
}

// A frame: nine pieces, the corners at their own size, the edges stretched along, the middle both ways.
void DrawSliced(ImDrawList& dl, const UiDrawCmd& c, ImTextureID texture) {
  const Rect& r = c.rect;
  const float tw = static_cast<float>(c.texture->width), th = static_cast<float>(c.texture->height);
  // Capping at half of each side keeps opposite borders from crossing. A 100 by 30 rect with slice
  // 12 and scale 2 wants 24 but gets 15; the middle row is then empty and the loop skips it.
  const float b = std::min({c.slice * c.sliceScale, r.width * 0.5f, r.height * 0.5f});
  // Texture borders ignore sliceScale: slice 12 of a 48-texel width is always 0.25, however thick
  // it is drawn.
  const float u = std::min(c.slice / tw, 0.5f), v = std::min(c.slice / th, 0.5f);
  const float xs[4] = {r.x, r.x + b, r.x + r.width - b, r.x + r.width};
  const float ys[4] = {r.y, r.y + b, r.y + r.height - b, r.y + r.height};
  const float us[4] = {0, u, 1 - u, 1}, vs[4] = {0, v, 1 - v, 1};
  const ImU32 col = ToImColor(c.color);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (xs[i + 1] > xs[i] && ys[j + 1] > ys[j])
        dl.AddImage(texture, ImVec2(xs[i], ys[j]), ImVec2(xs[i + 1], ys[j + 1]), ImVec2(us[i], vs[j]),
                    ImVec2(us[i + 1], vs[j + 1]), col);
}

}  // namespace

void DrawUiCommands(ImDrawList& dl, std::span<const UiDrawCmd> cmds, TextDrawer& text, TextureCache& textures,
                    const std::function<void(ImDrawList&, const UiDrawCmd&)>& onMeshes) {
  for (const UiDrawCmd& c : cmds) {
    ImVec2 lo(c.rect.x, c.rect.y), hi(c.rect.x + c.rect.width * c.fill, c.rect.y + c.rect.height);
    if ((c.turned || c.shaded) && (c.kind == UiDrawKind::Fill || c.kind == UiDrawKind::Picture)) {
      // A picture with no usable texture gets id 0 and becomes a plain coloured quad, matching the
      // AddRectFilled fallback below.
      unsigned id = c.kind == UiDrawKind::Picture ? textures.Get(c.texture) : 0;
      DrawQuad(dl, c, reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)));
      continue;
    }
    switch (c.kind) {
      case UiDrawKind::Fill: dl.AddRectFilled(lo, hi, ToImColor(c.color)); break;
      case UiDrawKind::Picture: {
        unsigned id = textures.Get(c.texture);
        // A partly filled picture skips the nine pieces and is cropped as one image. A non-zero id
        // also means c.texture is not null, which DrawSliced needs.
        if (id && c.slice > 0 && c.fill >= 1)
          DrawSliced(dl, c, reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)));
        else if (id)
          dl.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)), lo, hi, ImVec2(0, 0), ImVec2(c.fill, 1),
                      ToImColor(c.color));
        else
          dl.AddRectFilled(lo, hi, ToImColor(c.color));
        break;
      }
      case UiDrawKind::Label: text.Draw(dl, c); break;
      case UiDrawKind::Meshes:
        if (onMeshes) onMeshes(dl, c);
        break;
      case UiDrawKind::FocusRing: {
        // A bright frame just outside the widget over a dark one, seen on light and dark panels alike.
        const float t = std::clamp(c.rect.height * 0.06f, 2.0f, 4.0f);
        // The frames sit t and 2t outside the widget: height 50 gives t = 3, so their lines run 3
        // and 6 pixels out and the two strokes meet.
        ImVec2 a(c.rect.x - t, c.rect.y - t), b(c.rect.x + c.rect.width + t, c.rect.y + c.rect.height + t);
        dl.AddRect(ImVec2(a.x - t, a.y - t), ImVec2(b.x + t, b.y + t), IM_COL32(0, 0, 0, 200), t * 2, 0, t);
        dl.AddRect(a, b, ToImColor(c.color), t * 1.5f, 0, t);
        break;
      }
      case UiDrawKind::SliderBar: {
        // h is half the bar's thickness and also its corner radius: a height of 40 gives a
        // 20-pixel bar with round ends and a handle 40 across.
        float midY = c.rect.y + c.rect.height * 0.5f, h = c.rect.height * 0.25f;
        ImVec2 end(c.rect.x + c.rect.width, midY + h);
        dl.AddRectFilled(ImVec2(c.rect.x, midY - h), end, IM_COL32(60, 60, 60, 220), h);
        // With left edge 0, width 200 and fill 0.3 from the right, x is 140 and from is 200; the
        // min and max below put them in left-to-right order.
        const float x = c.fromRight ? c.rect.x + c.rect.width * (1 - c.fill) : c.rect.x + c.rect.width * c.fill;
        const float from = c.fromRight ? c.rect.x + c.rect.width : c.rect.x;
        dl.AddRectFilled(ImVec2(std::min(from, x), midY - h), ImVec2(std::max(from, x), midY + h),
                         ToImColor({0.35f, 0.7f, 1.0f, c.color.a}), h);
        if (c.handle) dl.AddCircleFilled(ImVec2(x, midY), c.rect.height * 0.5f, ToImColor(c.color));
        break;
      }
    }
  }
}

}  // namespace bb
