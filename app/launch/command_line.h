#pragma once
// The command line of the boneblast executable, parsed into plain options.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  bool help = false;
  bool version = false;
  bool play = false;
  bool headless = false;
  bool autoplay = false;
  std::string map;    // start in this level scene
  std::string drive;  // a file of JSON-line commands, or "-" for stdin
  std::string dataDir;
  std::string settingsFile;
  std::optional<uint64_t> seed;
  int frames = 0;          // stop after this many frames (0: no limit)
  float seconds = 0;       // stop after this much unscaled time (0: no limit)
  std::string screenshot;  // window: capture the last frame to this PNG
  int windowWidth = 0;     // window: size asked for (0: the default)
  int windowHeight = 0;
  bool reportFirstFrame = false;  // window: print "first frame" on stdout once it is on screen
  std::string quality;            // window: "low" or "high" for this run ("": the saved choice or the default)
};

struct ParsedCommandLine {
  CommandLine options;
  std::string error;  // empty when the line was understood
};

// `args` without the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string UsageText();
