#pragma once
// The level's controls panel (ControlsPanel): every action's key as bound,
// then the mouse, the gamepad and touch; and the first level's one-time hint.
namespace bb {
class Button;
class Transform;
}  // namespace bb

// `hud` gets the first level's hint.
void BuildControlsPanel(bb::Transform* canvasRoot, bb::Transform* hud, bb::Button* openBtn);
