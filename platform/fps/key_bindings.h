#pragma once
// Which keyboard key does each player action. The framework's keyboard input
// and the level's button keys read it; the game loads and saves the choice.
// One key serves one action: binding a key that another action holds hands
// that action this action's old key, so nothing is ever left without a key.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/app/input.h"

namespace bb {

enum class KeyAction { Forward, Back, Left, Right, Jump, Reload, NextWeapon, Zoom, Pause, Ammo, Controls, Count };

namespace KeyBindings {
constexpr int kCount = static_cast<int>(KeyAction::Count);
KeyCode Get(KeyAction action);
KeyCode Default(KeyAction action);
void Set(KeyAction action, KeyCode key);
void ResetAll();
// "forward", "back", ...: the action's name in saved keys and the drive mode.
std::string_view Name(KeyAction action);
std::optional<KeyAction> FromName(std::string_view name);
// A key as a player reads it on a key cap ("P", "Space", "F1", "↑").
std::string KeyCapName(KeyCode key);
// Keys that can never be bound: Escape stays the back key, F11 full screen, F12 the screenshot.
bool Bindable(KeyCode key);
}  // namespace KeyBindings

}  // namespace bb
