#pragma once
// The game in its window: real-time frames capped at the target rate, the
// keyboard and mouse as the player's device, sound, the test-ad cards, and the
// drive mode or the autoplay when asked.
#include <optional>
#include <string>

#include "app/launch/command_line.h"

namespace bb {
class World;
}

// The exit code, or nothing when no window could be opened (then run headless).
std::optional<int> RunWindow(bb::World& world, const CommandLine& options);
// Why the window could not be opened.
std::string WindowError();
