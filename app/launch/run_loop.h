#pragma once
// The run after start-up: the headless loop (fixed step), the stop limits and
// the line sources of the drive mode, shared with the window loop.
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>

#include "app/launch/command_line.h"

namespace bb {
class World;
}

inline constexpr float kFixedDelta = 1.0f / 60.0f;

// --frames / --seconds, counted from the start of the run.
struct StopLimits {
  int frames = 0;
  float seconds = 0;
  int framesRun = 0;
  double startTime = 0;
  explicit StopLimits(const CommandLine& o);
  bool Reached() const;
};

// The drive commands' source: the file, or stdin for "-". Null (with `error`) when unreadable.
std::shared_ptr<std::istream> OpenDriveInput(const std::string& source, std::string& error);

// Reads commands from `in` until its end or a quit, answering each on `out`.
// `step` runs one frame (false: the run has to end). `screenshot` is the window's (empty headless).
void RunDrive(std::istream& in, std::ostream& out, std::function<bool()> step,
              std::function<std::string(const std::string&)> screenshot = {});

// The bot, one frame at a time, printing its lines to `out`. Returns at its end or when `step` fails.
void RunAutoplay(std::ostream& out, const std::function<bool()>& step);

// Headless runs read the wall clock as the launch instant plus the game's
// unscaled time, so what waits on "now" (the ads' intervals) falls on the same
// frame in every run of one seed, however fast the machine steps.
void UseGameTimeClock();

// Headless: the drive mode, the autoplay, or (neither) the autoplay as well.
// Returns the process exit code.
int RunHeadless(bb::World& world, const CommandLine& options, std::ostream& out);
