#pragma once
// The level's controls and panels around the loop: head-up display buttons,
// the zoom view and the weapon camera, the continue panel, the win panel's way home, and the look setting applied at
// the touch-look control's first start.
#include "platform/engine/core/engine.h"

class Tovo_GameUI;

void BuildLevelPanelsUI(Tovo_GameUI& ui, bb::Transform* canvasRoot);
