#pragma once
// The two halves of the home scene, built in one scope: the interface (with
// the home screen controller on its root) and the 3-D walk-in.
class Tovo_HomeUI;

// The canvas "homeUI" with every widget the controller's fields name, wired.
Tovo_HomeUI* BuildHomeCanvas();
// Camera, floor, walker "NPC", trigger "TargetPos", "Door", sound and pool managers; wires `ui`.
void BuildHomeWorld(Tovo_HomeUI& ui);

inline constexpr const char* kStarSprite = "star";
inline constexpr const char* kStarEmptySprite = "starEmpty";
