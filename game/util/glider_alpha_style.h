#pragma once
// The four styles of an alpha tween on one widget, shared by the image and
// text members. `onUpdate` runs on every step of the first leg (child mode);
// `onComplete` only at the end of a Once tween.
#include <functional>

#include "game/util/glider.h"
#include "platform/engine/ui/graphic.h"

void RunAlphaStyle(Glider::Style style, bb::Graphic* graphic, float from, float to, float time,
                   std::function<void()> onUpdate, std::function<void()> onComplete);
