#pragma once
// Lowers the render resolution of large phone screens to a design size of
// 640 lines (or 960 columns), and shows `Panel` half a second later.
#include "platform/engine/core/component.h"
#include "platform/engine/core/game_object.h"

class SetScreen : public bb::Component {
 public:
  bb::Ref<bb::GameObject> Panel;
  int scaleWidth = 0;
  int scaleHeight = 0;

  void SetDesignContentScale();
  void OnShow();

  void Start() override;
  void OnApplicationPause(bool paused) override;
};

// The design size for a screen of width x height: 960 x 640 stretched along the
// longer side; {0, 0} when it is not smaller than the screen.
struct DesignSize {
  int width = 0;
  int height = 0;
};
DesignSize DesignSizeFor(int screenWidth, int screenHeight);
