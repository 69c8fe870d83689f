/*
 * Runs the game once its first scene is up. Commands from a stream or the bot decide what happens,
 * and a step function advances one frame or says that the run must end. RunHeadless supplies a
 * step with a fixed time per frame, which tests the stop limits and quit requests before each
 * frame.
 */
#include "app/launch/run_loop.h"

#include <chrono>
#include <fstream>
#include <iostream>

#include "app/autoplay/autoplay.h"
#include "app/drive/drive_line.h"
#include "app/drive/driver.h"
#include "platform/engine/app/application.h"
#include "platform/engine/core/engine.h"

StopLimits::StopLimits(const CommandLine& o)
    : frames(o.frames), seconds(o.seconds), startTime(bb::Time::unscaledTimeD) {}

bool StopLimits::Reached() const {
  if (frames > 0 && framesRun >= frames) return true;
  // The small tolerance absorbs rounding in the summed frame times, which could otherwise cost one
  // more frame.
  if (seconds > 0 && bb::Time::unscaledTimeD - startTime >= seconds - 1e-6) return true;
  return false;
}

std::shared_ptr<std::istream> OpenDriveInput(const std::string& source, std::string& error) {
  // stdin is not ours to close: an empty deleter.
  if (source == "-") return std::shared_ptr<std::istream>(&std::cin, [](std::istream*) {});
  auto file = std::make_shared<std::ifstream>(source);
  if (!*file) {
    error = "cannot read drive commands from " + source;
    return nullptr;
  }
  return file;
}

void RunDrive(std::istream& in, std::ostream& out, std::function<bool()> step,
              std::function<std::string(const std::string&)> screenshot) {
  drive::Driver driver({std::move(step), std::move(screenshot), {}});
  std::string line;
  // Quit is tested first, so no further line is awaited from stdin after it.
  while (!driver.quitRequested() && drive::ReadDriveLine(in, line)) {
    std::string answer = driver.ExecuteLine(line);
    if (!answer.empty()) out << answer << '\n' << std::flush;
  }
}

void RunAutoplay(std::ostream& out, const std::function<bool()>& step) {
  Autoplay bot([&out](const std::string& line) { out << line << '\n' << std::flush; });
  while (!bot.finished()) {
    bot.BeforeFrame();
    if (!step()) break;
  }
  out << bot.Summary() << '\n' << std::flush;
}

void UseGameTimeClock() {
  static bool set = false;
  if (set) return;
  set = true;
  // Both starting values are read before the source is replaced and then stay fixed: once unscaled
  // time has grown by 1.5 s, the clock reads launch plus 1.5 s.
  const bb::Clock::TimePoint launch = bb::Clock::Now();
  const double since = bb::Time::unscaledTimeD;
  bb::Clock::SetSource([launch, since] {
    return launch + std::chrono::duration_cast<bb::Clock::TimePoint::duration>(
                        std::chrono::duration<double>(bb::Time::unscaledTimeD - since));
  });
}

int RunHeadless(bb::World& world, const CommandLine& o, std::ostream& out) {
  UseGameTimeClock();
  StopLimits limits(o);
  // Captures limits by reference: RunDrive takes the step by value, and its copies must count
  // frames in the same object.
  auto step = [&]() {
    if (limits.Reached() || bb::Application::isQuitRequested() || world.quitRequested()) return false;
    world.Step(kFixedDelta);
    ++limits.framesRun;
    return true;
  };
  if (!o.drive.empty()) {
    std::string error;
    auto in = OpenDriveInput(o.drive, error);
    if (!in) {
      std::cerr << error << '\n';
      return 2;
    }
    RunDrive(*in, out, step);
    return 0;
  }
  RunAutoplay(out, step);
  return 0;
}
