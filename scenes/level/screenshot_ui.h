#pragma once
// The level's picture taking: a camera button on the pass, win and pause
// panels, the preview panel with its share and close buttons, and the
// watermark that shows only in the picture.
#include "platform/engine/core/engine.h"

class Tovo_GameUI;
class Tovo_SocialShare;

// Builds the screenshot component "Tovo_SocialShare" under `canvasRoot` with its
// panels; returns it (the window's F12 finds it by type).
Tovo_SocialShare* BuildScreenshotUI(Tovo_GameUI& ui, bb::Transform* canvasRoot);
