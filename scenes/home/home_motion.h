#pragma once
// The home screen's moving touches: the play hint pulses, the map stars
// twinkle, and the loading screen spins while the level loads behind it.
#include "platform/engine/core/engine.h"

namespace home_motion {

// The hint breathes (scale and fade, swinging for as long as it lives).
void PulseHint(bb::GameObject* hint);
// A slow gentle swell, the same on every star of the map panel.
void TwinkleStar(bb::GameObject* star);
// A ring of dots under `parent` turning a quarter turn every 0.3 s; returns the ring.
bb::GameObject* LoadingSpinner(bb::Transform* parent, bb::Vector2 position);

}  // namespace home_motion
