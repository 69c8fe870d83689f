// The drawing quality: the player's choice wins over the window's default, and the default follows
// what draws the window.
#include "platform/engine/render/quality_settings.h"

#include <gtest/gtest.h>

using namespace bb;
using Level = QualitySettings::Level;

namespace {

// The level, the choice and the device default are static, shared by the whole test program, so
// each test ends by resetting them; otherwise a choice made here would still be in force in the
// next test.
struct QualitySettingsTest : ::testing::Test {
  void TearDown() override { QualitySettings::Reset(); }
};

TEST_F(QualitySettingsTest, TheChoiceWinsOverTheDeviceDefault) {
  struct Case {
    Level device;
    bool choose;
    Level choice;
    Level want;
    float scale;
  } cases[] = {
      {Level::High, false, Level::High, Level::High, 1.0f},
      {Level::Low, false, Level::High, Level::Low, QualitySettings::kLowRenderScale},
      {Level::Low, true, Level::High, Level::High, 1.0f},
      {Level::High, true, Level::Low, Level::Low, QualitySettings::kLowRenderScale},
  };
  for (const Case& c : cases) {
    // TearDown runs once after the whole table, so every row clears the previous row's choice
    // itself.
    QualitySettings::Reset();
    QualitySettings::SetDeviceDefault(c.device);
    if (c.choose) QualitySettings::SetLevel(c.choice);
    EXPECT_EQ(QualitySettings::level(), c.want);
    EXPECT_EQ(QualitySettings::chosen(), c.choose);
    EXPECT_EQ(QualitySettings::renderScale(), c.scale);
  }
  QualitySettings::SetDeviceDefault(Level::Low);
  QualitySettings::SetLevel(Level::High);
  QualitySettings::ClearChoice();
  EXPECT_EQ(QualitySettings::level(), Level::Low) << "without a choice the device's default is back";
  // Strict bounds: at 1 the low level would draw as many pixels as the high one, at 0 none.
  EXPECT_LT(QualitySettings::kLowRenderScale, 1.0f);
  EXPECT_GT(QualitySettings::kLowRenderScale, 0.0f);
}

// The Radeon row is the trap: its name contains "LLVM" as llvmpipe's does, yet it is a graphics
// card, so matching on that word alone would fail here. An empty name counts as hardware.
TEST_F(QualitySettingsTest, KnowsTheProcessorRenderersByName) {
  struct Case {
    const char* name;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(QualitySettings::IsSoftwareRenderer(c.name), c.software) << c.name;
}

}  // namespace
