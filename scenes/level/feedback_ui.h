#pragma once
// The head-up display's feedback widgets (crosshair, hit marker, damage ring,
// vignette, reload bar) and their HudFeedback component.
namespace bb {
class GameObject;
class Transform;
}  // namespace bb
class HudFeedback;

// The component and the vignette, on the level canvas `root` before the display so the display's
// buttons stay on top of the red.
HudFeedback* BuildHudFeedback(bb::Transform* root, bb::GameObject* player);
// The crosshair, hit marker, damage ring and reload bar in the display `hud` (they hide with it).
void BuildHudCrosshair(HudFeedback& f, bb::Transform* hud);
