#pragma once
// The offer panel (weapon and ammunition sections with their slots, faces,
// markers, labels and model points), the twelve gun display models, the
// ammunition button of the head-up display and the tips panel.
class Tovo_GameUI;
namespace bb {
class Transform;
}

// `camera`: the player's view, which carries the 3-D gun models of the slots.
void BuildOfferUI(Tovo_GameUI& ui, bb::Transform* canvasRoot, bb::Transform* hud, bb::Transform* camera);
