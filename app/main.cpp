// boneblast: the game in a window, or headless for tests, QA and the autoplay.
#include <iostream>
#include <string>
#include <vector>

#include "app/launch/command_line.h"
#include "app/launch/game_start.h"
#include "app/launch/run_loop.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/io/engine_settings.h"
#ifdef BB_WITH_WINDOW
#include "app/window/window_loop.h"
#endif

int main(int argc, char** argv) {
  ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  if (parsed.options.help) {
    std::cout << UsageText();
    return 0;
  }
  if (parsed.options.version && parsed.error.empty()) {
    std::cout << "boneblast " << bb::EngineSettings::Get().version << '\n';
    return 0;
  }
  if (!parsed.error.empty()) {
    std::cerr << "boneblast: " << parsed.error << "\n\n" << UsageText();
    return 2;
  }
  const CommandLine& options = parsed.options;
  // Log lines go to stderr; stdout carries the drive results and the bot's lines.
  bb::Debug::SetEcho(true);
  bb::Debug::SetCaptureLimit(10000);

  if (options.headless) UseGameTimeClock();  // before the stores and ads first read "now"
  bb::World world;
  std::string first, error;
  if (!PrepareGame(options, first, error)) {
    std::cerr << "boneblast: " << error << '\n';
    return 2;
  }
  ConfigureStandIns(world);
  if (!world.SwitchSceneNow(first)) {
    std::cerr << "boneblast: the scene " << first << " could not be built\n";
    return 1;
  }
  if (!options.headless) {
#ifdef BB_WITH_WINDOW
    if (auto code = RunWindow(world, options)) return *code;
    std::cerr << "boneblast: no window (" << WindowError() << "); running headless\n";
#else
    std::cerr << "boneblast: this build has no window; running headless\n";
#endif
  }
  if (!options.screenshot.empty()) std::cerr << "boneblast: --screenshot needs the window; no picture is taken\n";
  return RunHeadless(world, options, std::cout);
}
