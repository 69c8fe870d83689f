#pragma once
// Drawn widgets: Image and Text. Public fields the game writes directly
// (`text->text = "..."`, `image->color.a = 0.5f`).
#include <memory>
#include <string>

#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"
#include "platform/engine/ui/texture.h"

namespace bb {

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;  // takes pointer hits (and blocks what lies below)
};

enum class ImageType { Simple, Sliced, Filled };

class Image : public Graphic {
 public:
  std::string sprite;                // sprite name, resolved by the renderer
  std::shared_ptr<Texture> texture;  // or a picture loaded at run time
  ImageType type = ImageType::Simple;
  float fillAmount = 1;
  bool preserveAspect = false;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }  // labels never swallow a button's click
  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace bb
