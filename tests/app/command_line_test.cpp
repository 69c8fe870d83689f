/*
 * Feeds ParseCommandLine lists of already split words and checks the two halves of its result, the
 * options and the error text. An accepted line leaves the error empty, while a refused one must
 * name the argument or the reason. The usage text is checked separately, by searching it for
 * option names.
 */
#include <gtest/gtest.h>

#include "app/launch/command_line.h"

namespace {

struct Case {
  std::vector<std::string> args;
  std::string error;  // part of the expected error; "" when it parses
};

TEST(CommandLine, ParsesEveryOption) {
  // A lone "-" passes as the value of --drive, although another option's name after --map counts
  // as a missing value. --autoplay is left out because it cannot be combined with --drive.
  auto r = ParseCommandLine(
      {"play",      "--headless", "--map",        "Bridge",   "--drive",  "-",        "--data-dir",
       "/tmp/d",    "--settings", "s.json",       "--seed",   "42",       "--frames", "600",
       "--seconds", "2.5",        "--screenshot", "shot.png", "--window", "1024x768", "--report-first-frame",
       "--quality", "low"});
  ASSERT_EQ(r.error, "");
  const CommandLine& o = r.options;
  EXPECT_TRUE(o.play);
  EXPECT_TRUE(o.headless);
  EXPECT_FALSE(o.autoplay);
  EXPECT_EQ(o.map, "Bridge");
  EXPECT_EQ(o.drive, "-");
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.settingsFile, "s.json");
  // The seed is tested for presence first, as the next line dereferences it.
  ASSERT_TRUE(o.seed);
  EXPECT_EQ(*o.seed, 42u);
  EXPECT_EQ(o.frames, 600);
  EXPECT_FLOAT_EQ(o.seconds, 2.5f);
  EXPECT_EQ(o.screenshot, "shot.png");
  EXPECT_EQ(o.windowWidth, 1024);
  EXPECT_EQ(o.windowHeight, 768);
  EXPECT_TRUE(o.reportFirstFrame);
  EXPECT_EQ(o.quality, "low");
}

TEST(CommandLine, RefusesBadLinesWithAReason) {
  // Seed 0 is valid but a frame count of 0 is not, and "12abc" must fail as a whole instead of
  // being read as 12.
  const Case cases[] = {
      {{"play"}, ""},
      {{"--help"}, ""},
      {{"play", "--autoplay", "--seed", "0"}, ""},
      {{}, "nothing to do"},
      {{"--headless"}, "nothing to do"},
      {{"play", "--map"}, "--map needs"},
      {{"play", "--map", "--headless"}, "--map needs"},
      {{"play", "--drive"}, "--drive needs"},
      {{"play", "--seed", "x"}, "--seed needs"},
      {{"play", "--seed", "-3"}, "--seed needs"},
      {{"play", "--frames", "0"}, "--frames needs"},
      {{"play", "--frames", "12abc"}, "--frames needs"},
      {{"play", "--seconds", "-1"}, "--seconds needs"},
      {{"play", "--seconds", "nan"}, "--seconds needs"},
      {{"play", "--window", "1024"}, "--window needs"},
      {{"play", "--window", "0x0"}, "--window needs"},
      {{"play", "--window", "1024x-768"}, "--window needs"},
      {{"play", "--window", "99999x720"}, "--window needs"},
      {{"play", "--quality", "medium"}, "--quality needs low or high"},
      {{"play", "--quality"}, "--quality needs"},
      {{"play", "--fullscreen"}, "unknown argument: --fullscreen"},
      {{"play", "--autoplay", "--drive", "cmds.txt"}, "cannot be combined"},
  };
  for (const Case& c : cases) {
    auto r = ParseCommandLine(c.args);
    std::string line;
    for (auto& a : c.args) line += a + " ";
    // An empty expectation needs its own exact comparison: searching for "" succeeds in any
    // string, so an unexpected error would go unnoticed.
    if (c.error.empty())
      EXPECT_EQ(r.error, "") << line;
    else
      EXPECT_NE(r.error.find(c.error), std::string::npos) << line << "-> " << r.error;
  }
}

TEST(CommandLine, UsageListsEveryOption) {
  std::string usage = UsageText();
  for (const char* opt : {"play", "--headless", "--map", "--autoplay", "--drive", "--data-dir", "--settings", "--seed",
                          "--frames", "--seconds", "--screenshot", "--window", "--report-first-frame", "--help"})
    EXPECT_NE(usage.find(opt), std::string::npos) << opt;
}

}  // namespace
