#pragma once
// What a scene object looks like: one primitive shape or a mesh made in code, sized by
// the object's transform, in a flat colour (times the mesh's vertex colours). The renderer reads it; the scene never
// calls the renderer.
#include <string>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/math.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/primitive_type.h"

namespace bb {

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(PrimitiveType p, Color c = Color::white(), std::string mat = {})
      : primitive(p), color(c), material(std::move(mat)) {}
  explicit MeshRenderer(MeshHandle m, Color c = Color::white(), std::string mat = {})
      : mesh(std::move(m)), color(c), material(std::move(mat)) {}

  PrimitiveType primitive = PrimitiveType::Box;
  MeshHandle mesh;  // set: drawn instead of `primitive` (shared; build once, hand to many)
  Color color = Color::white();
  std::string material;  // "" or "Default", "Unlit", "Metal"; see material.h
  bool visible = true;
  // Off for static pieces whose shadow the scene baked (OcclusionGrid): the shadow map then only
  // draws what moves.
  bool castShadows = true;
  // Set: a 3-D picture that belongs to this widget rather than to the world (a gun on an offer's
  // card). Drawn right after the widget and its children, over them and under anything drawn later,
  // with a studio light and its own depth; not drawn while the widget is hidden.
  Ref<GameObject> overWidget;
};

}  // namespace bb
