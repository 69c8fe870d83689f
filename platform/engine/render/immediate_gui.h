#pragma once
// Immediate-mode drawing for overlays: components add a drawer that runs once
// per frame in the draw phase and emits labels (screen text) or gizmos
// (editor-style markers in the world). Headless, the emitted lists are plain
// data that tests read; the window draws them on top of the frame. Gizmos
// are a debug overlay, off until `toggleKey` is pressed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/app/input.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/ui/ui_rect.h"

namespace bb {

struct GuiLabel {
  Rect rect;  // pixels from the top left, y down, as drawing APIs take them
  std::string text;
  Color color = Color::white();
  int fontSize = 14;
};

enum class GizmoKind { Sphere, Cube, Ray };

struct Gizmo {
  GizmoKind kind = GizmoKind::Cube;
  Vector3 position;  // centre, or a ray's origin
  Vector3 size;      // box size, or a ray's direction times its length
  float radius = 0;
  Color color = Color::white();
};

class ImmediateGui : public WorldService {
 public:
  using Token = uint64_t;

  // The drawer runs each frame while `owner` lives; Remove stops it sooner.
  Token AddGuiDrawer(Object* owner, std::function<void()> drawer);
  Token AddGizmoDrawer(Object* owner, std::function<void()> drawer);
  void Remove(Token token);

  // Called from drawers.
  void Label(Rect rect, std::string text, Color color, int fontSize);
  void DrawSphere(Vector3 center, float radius, Color color);
  void DrawCube(Vector3 center, Vector3 size, Color color);
  void DrawRay(Vector3 from, Vector3 direction, Color color);

  // What the last draw phase emitted.
  const std::vector<GuiLabel>& labels() const { return labels_; }
  const std::vector<Gizmo>& gizmos() const { return gizmos_; }

  bool showGizmos = false;
  KeyCode toggleKey = KeyCode::G;

  void OnDraw() override;

  static ImmediateGui& Get() { return World::Current().Service<ImmediateGui>(); }

 private:
  struct Drawer {
    Token token;
    Ref<Object> owner;
    std::function<void()> fn;
    bool gizmo;
  };
  Token Add(Object* owner, std::function<void()> fn, bool gizmo);

  std::vector<Drawer> drawers_;
  std::vector<Drawer> now_;  // this frame's drawers, kept for its capacity
  std::vector<GuiLabel> labels_;
  std::vector<Gizmo> gizmos_;
  Token next_ = 0;
};

}  // namespace bb
