#pragma once
// The level scene's interface: head-up display with the two touch areas, the
// pass panel (both forms), win, game-over, add-ammunition, health and pause
// panels. Every widget is named after the controller field that holds it.
class Tovo_GameUI;
namespace bb {
class PlayerInput;
}

void BuildLevelUI(Tovo_GameUI& ui, bb::PlayerInput* input);
