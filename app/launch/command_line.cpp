/*
 * Turns the program's arguments into a filled options struct or one error message.
 * ParseCommandLine walks the arguments once from left to right, takes the following argument where
 * an option needs a value, and stops at the first thing it cannot accept. Checks that need the
 * whole line, such as a missing `play`, come after the walk. UsageText is the matching help,
 * written by hand, so a new option has to be added in both places.
 */
#include "app/launch/command_line.h"

#include <charconv>
#include <cmath>

namespace {

// Succeeds only when the whole text is one number: "12" passes, while "12x" stops at the x and
// fails, as do an empty text, a leading space or plus sign, and a value too large for long long. A
// minus sign is accepted, so callers check the lower bound themselves.
bool ToInt(const std::string& s, long long& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ToFloat(const std::string& s, float& out) {
  try {
    size_t used = 0;
    // stof throws on "abc" and on "1e99", which the catch turns into false. It would accept the
    // start of "2s" and all of "inf", so the length used and finiteness are tested as well.
    out = std::stof(s, &used);
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine r;
  CommandLine& o = r.options;
  // The returned copy keeps the options read so far beside the error. main looks at help before
  // the error, so `--help --bogus` prints the usage as asked, while `--bogus --help` stops before
  // help is seen.
  auto fail = [&](std::string e) {
    r.error = std::move(e);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      // A next argument that is missing, empty or starts with "--" is no value, so `--map
      // --headless` fails at --map instead of swallowing the option. A single dash is let through,
      // which leaves `--seed -5` to the range test.
      if (i + 1 >= args.size() || args[i + 1].empty() || (args[i + 1].rfind("--", 0) == 0)) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "play") {
      o.play = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--map") {
      if (!value(o.map)) return fail("--map needs a scene name");
    } else if (a == "--drive") {
      // "-" (stdin) is a value here, not an option.
      if (i + 1 < args.size() && args[i + 1] == "-") {
        o.drive = args[++i];
      } else if (!value(o.drive)) {
        return fail("--drive needs a file or -");
      }
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return fail("--data-dir needs a folder");
    } else if (a == "--settings") {
      if (!value(o.settingsFile)) return fail("--settings needs a file");
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return fail("--screenshot needs a file");
    } else if (a == "--window") {
      // WxH, e.g. 1024x768: to look at the interface at other screen shapes.
      long long w = 0, h = 0;
      // "1024x768" gives x = 4, then "1024" and "768". A missing value and a text without an x
      // both end as npos, which is tested before x is used to cut the text. "800x600x2" fails
      // because "600x2" is no whole number.
      const size_t x = value(v) ? v.find('x') : std::string::npos;
      if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) || w < 160 || h < 120 ||
          w > 8192 || h > 8192)
        return fail("--window needs WIDTHxHEIGHT, from 160x120 to 8192x8192");
      o.windowWidth = static_cast<int>(w);
      o.windowHeight = static_cast<int>(h);
    } else if (a == "--quality") {
      if (!value(o.quality) || (o.quality != "low" && o.quality != "high")) return fail("--quality needs low or high");
    } else if (a == "--seed") {
      long long n = 0;
      if (!value(v) || !ToInt(v, n) || n < 0) return fail("--seed needs a whole number >= 0");
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--frames") {
      long long n = 0;
      // The upper bound keeps the cast to int in range.
      if (!value(v) || !ToInt(v, n) || n <= 0 || n > 1'000'000'000) return fail("--frames needs a whole number > 0");
      o.frames = static_cast<int>(n);
    } else if (a == "--report-first-frame") {
      o.reportFirstFrame = true;
    } else if (a == "--seconds") {
      float s = 0;
      if (!value(v) || !ToFloat(v, s) || s <= 0) return fail("--seconds needs a number > 0");
      o.seconds = s;
    } else {
      return fail("unknown argument: " + a);
    }
  }
  // Options alone start nothing: `--headless` without `play` ends here, but help and version need
  // no `play`.
  if (!o.help && !o.version && !o.play) return fail("nothing to do: use `boneblast play` (see --help)");
  if (o.autoplay && !o.drive.empty()) return fail("--autoplay and --drive cannot be combined");
  return r;
}

std::string UsageText() {
  return "usage: boneblast play [options]\n"
         "       boneblast --help | --version\n"
         "\n"
         "  play               open the game's window (headless when there is no display)\n"
         "  --headless         run without a window\n"
         "  --map NAME         start in this scene: MazeWall, Bridge, Center (the maps) or Home\n"
         "  --autoplay         let the bot play and print one line per level\n"
         "  --drive FILE|-     read JSON-line commands from FILE or stdin, print JSON results\n"
         "  --data-dir DIR     keep preferences and saves in DIR\n"
         "  --settings FILE    read the game's settings (JSON) from FILE\n"
         "  --seed N           seed the random generator\n"
         "  --frames N         stop after N frames\n"
         "  --seconds S        stop after S seconds\n"
         "  --screenshot FILE  window: save the last frame as a PNG\n"
         "  --window WxH       window: open at this size (default 1280x720)\n"
         "  --report-first-frame  window: print \"first frame\" once the first frame is shown\n"
         "  --quality Q        window: draw at low or high quality for this run\n"
         "  --help             this text\n"
         "  --version          the game's version\n"
         "\n"
         "controls (keys can be changed in Options; F1 in a level lists them):\n"
         "  W A S D / arrows   move                 mouse              look\n"
         "  left button        fire                 right button / Z   zoom (sniper gun)\n"
         "  R                  reload               Q / wheel          next gun\n"
         "  B                  + ammunition         Space              jump\n"
         "  P                  pause                Esc                quit dialog (again: back)\n"
         "  hold Alt           pointer for the on-screen buttons\n"
         "  F1                 controls             F11 / Alt+Enter    full screen\n"
         "  F12                screenshot\n"
         "  gamepad            left stick move, right stick look, RT fire, LT zoom, X reload, Y next gun,\n"
         "                     LB ammunition, A jump / press, B back, Start pause, D-pad choose on panels\n"
         "  touch              left half moves, right half looks and fires, tap the buttons\n";
}
