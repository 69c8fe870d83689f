/*
 * Draws the immediate-mode labels and gizmos into an ImGui draw list, and builds the callback that
 * captures the screen. Labels are placed directly in pixels, while gizmos pass through a Projector
 * made from the main camera and end as flat lines and circles, with no depth test against the
 * scene. The capture callback shares nothing with that path and works through the Renderer alone.
 */
#include "platform/engine/render/gl/frame_overlays.h"

#include <array>
#include <cmath>
#include <optional>

#include "platform/engine/core/world.h"
#include "platform/engine/render/camera_view.h"
#include "platform/engine/render/gl/renderer.h"
#include "platform/engine/render/gl/ui_widgets.h"
#include "platform/engine/render/immediate_gui.h"

namespace bb {
namespace {

// Divides w by h, so both must be positive; DrawImmediateGui returns early otherwise.
struct Projector {
  CameraView view;
  float w, h;
  // Pixels from the top left; nothing when the point is behind the camera.
  std::optional<ImVec2> operator()(Vector3 p) const {
    Vector3 v = view.WorldToViewportPoint(p, w / h);
    if (v.z <= view.nearClipPlane) return std::nullopt;
    // Viewport y grows upwards and ImGui's downwards: on a frame 600 high, y = 0.25 lands at pixel
    // 450.
    return ImVec2(v.x * w, (1 - v.y) * h);
  }
  float PixelsPerMetreAt(Vector3 p) const {
    Vector3 v = view.WorldToViewportPoint(p, w / h);
    // Half the height in metres that the view spans at this depth. At 10 m through a 60 degree
    // lens it is about 5.77, so a frame 720 high gives 360 / 5.77, about 62 pixels a metre.
    float halfHeight = v.z * std::tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad);
    return halfHeight > 0 ? h * 0.5f / halfHeight : 0;
  }
};

void Line(ImDrawList& dl, const Projector& proj, Vector3 a, Vector3 b, ImU32 col) {
  auto pa = proj(a), pb = proj(b);
  // A line with either end nearer than the near plane is dropped whole, not clipped.
  if (pa && pb) dl.AddLine(*pa, *pb, col, 2);
}

void DrawGizmo(ImDrawList& dl, const Projector& proj, const Gizmo& g) {
  ImU32 col = ToImColor(g.color);
  switch (g.kind) {
    case GizmoKind::Sphere:
      if (auto c = proj(g.position)) dl.AddCircle(*c, g.radius * proj.PixelsPerMetreAt(g.position), col, 24, 2);
      break;
    case GizmoKind::Cube: {
      Vector3 e = g.size * 0.5f;
      std::array<Vector3, 8> k;
      // Bits 0, 1 and 2 of the index choose the sign along x, y and z: corner 5 (binary 101) is
      // +x, -y, +z.
      for (int i = 0; i < 8; ++i)
        k[static_cast<size_t>(i)] =
            g.position + Vector3((i & 1) ? e.x : -e.x, (i & 2) ? e.y : -e.y, (i & 4) ? e.z : -e.z);
      // Corners differing in one bit share an edge.
      for (int i = 0; i < 8; ++i)
        for (int bit : {1, 2, 4})
          if (!(i & bit)) Line(dl, proj, k[static_cast<size_t>(i)], k[static_cast<size_t>(i | bit)], col);
      break;
    }
    case GizmoKind::Ray: Line(dl, proj, g.position, g.position + g.size, col); break;
  }
}

}  // namespace

void DrawImmediateGui(ImDrawList& dl, World& world, int width, int height, ImFont* font) {
  if (width <= 0 || height <= 0) return;
  auto& gui = world.Service<ImmediateGui>();
  if (!font) font = ImGui::GetFont();
  for (const GuiLabel& l : gui.labels())
    dl.AddText(font, static_cast<float>(l.fontSize), ImVec2(l.rect.x, l.rect.y), ToImColor(l.color), l.text.c_str(),
               l.text.c_str() + l.text.size(), l.rect.width > 0 ? l.rect.width : 0);
  if (!gui.showGizmos) return;
  Projector proj{CameraView::Main(), static_cast<float>(width), static_cast<float>(height)};
  for (const Gizmo& g : gui.gizmos()) DrawGizmo(dl, proj, g);
}

ScreenCapture::Hook MakeCaptureHook(Renderer& renderer, World& world) {
  // Both are held by reference, so the renderer and the world must outlive the hook.
  return [&renderer, &world]() -> std::optional<Texture> {
    if (!renderer.isOpen()) return std::nullopt;
    renderer.Render(world);
    FrameImage frame = renderer.Capture();
    if (frame.empty()) return std::nullopt;
    Texture t(frame.width, frame.height, 4);
    t.pixels = std::move(frame.rgba);
    return t;
  };
}

}  // namespace bb
