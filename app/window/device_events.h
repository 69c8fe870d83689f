#pragma once
// Device events made from the drive mode's descriptions and put into the
// window's own SDL queue, so scripts and tests press real buttons and keys
// through the same path as a player's mouse, keyboard, fingers and gamepad.
#include <nlohmann/json.hpp>
#include <string>

struct SDL_Window;

// "" when the event was queued, else why not.
std::string PushDeviceEvent(const nlohmann::json& event, SDL_Window* window);
