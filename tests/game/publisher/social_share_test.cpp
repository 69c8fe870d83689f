/*
 * Takes the share component through its sequence without a window. TakeScreenshot swaps the
 * visible objects and drops the banner, the following frame reads the picture, restores the scene
 * and pauses the game, and ShareScreenshotAndText writes the file, fills the share request,
 * unpauses and restores the banner. The picture comes from a capture hook if one is set, otherwise
 * it is a blank one of the Screen size. The hook, data folder, screen size and pause flag are
 * process-wide, so TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/ads/ads.h"
#include "game/publisher/nuvo.h"
#include "game/publisher/tovo_social_share.h"
#include "game/settings/settings.h"
#include "platform/engine/app/screen.h"
#include "platform/engine/app/screen_capture.h"
#include "platform/engine/app/share_sheet.h"
#include "platform/engine/io/image.h"
#include "platform/engine/io/paths.h"
#include "platform/fps/gameplay.h"
#include "support/test_world.h"

using namespace bb;

namespace {

class SocialShareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's files.
    // Leftovers are removed because one test requires that no screenshot file exists.
    dir = std::filesystem::temp_directory_path() / ("bb_share_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Paths::SetDataDirOverride(dir.string());
    Settings::Reset();
    ShareSheet::Reset();
    Screen::SetSize(108, 234);
    {
      BuildScope scope;
      GameObject* services = tw.Make("services");
      nuvo = services->AddComponent<Nuvo>();
      watermark = tw.Make("watermark");
      hidden = tw.Make("pauseBtn");
      shareUI = tw.Make("shareUI");
      shareUI->SetActive(false);
      GameObject* preview = tw.Make("screenshotImage", shareUI->transform());
      image = preview->AddComponent<Image>();
      share = tw.Make("socialShare")->AddComponent<Tovo_SocialShare>();
      share->shareWatermark = {watermark};
      // The null entry checks that the component skips empty slots in this list.
      share->hideObjectsWhileScreenshot = {hidden, nullptr};
      share->shareUI = shareUI;
      share->screenshotImage = image;
    }
    // Start runs in this frame; it builds the share text and hides the watermark, which the tests
    // take as given.
    tw.StepFrames(1);
  }
  void TearDown() override {
    // The hook's lambda refers to locals of a test that has already ended, so it must be gone
    // before anything captures again.
    ScreenCapture::SetHook(nullptr);
    Paths::SetDataDirOverride("");
    Screen::Reset();
    Gameplay::isPaused = false;
    std::filesystem::remove_all(dir);
  }

  std::filesystem::path dir;
  TestWorld tw;
  Nuvo* nuvo = nullptr;
  GameObject* watermark = nullptr;
  GameObject* hidden = nullptr;
  GameObject* shareUI = nullptr;
  Image* image = nullptr;
  Tovo_SocialShare* share = nullptr;
};

TEST_F(SocialShareTest, StartPreparesTheTextAndHidesWatermarks) {
  EXPECT_EQ(share->screenshotName, "Share.png");
  EXPECT_EQ(share->shareText, "Join me on this game, it's awesome! " + Nuvo::StoreURL());
  EXPECT_FALSE(watermark->activeSelf());
}

TEST_F(SocialShareTest, WatermarksAreInTheCapturedFrameOnlyAndTheGamePauses) {
  // The window's hook sees the scene as it is when the frame is read back.
  std::vector<std::pair<bool, bool>> seen;  // watermark, hidden object
  ScreenCapture::SetHook([&]() -> std::optional<Texture> {
    seen.emplace_back(watermark->activeSelf(), hidden->activeSelf());
    Texture t(Screen::width(), Screen::height(), 4);
    // Alpha is the fourth byte of each pixel, at 3, 7, 11 and so on. A value of 10 out of 255
    // would leave the picture almost invisible if alpha reached the file, hence the check for
    // three channels below.
    for (size_t i = 0; i < t.pixels.size(); i += 4) t.pixels[i + 3] = 10;  // nearly transparent
    return t;
  });
  share->TakeScreenshot();
  // The swap happens inside TakeScreenshot itself, before the frame that is read back.
  EXPECT_TRUE(watermark->activeSelf()) << "shown for the captured frame";
  EXPECT_FALSE(hidden->activeSelf());
  tw.StepFrames(1);
  // One request must give exactly one capture; a hook left armed would add an entry.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], (std::pair<bool, bool>{true, false}));
  EXPECT_FALSE(watermark->activeSelf()) << "gone again before the next frame";
  EXPECT_TRUE(hidden->activeSelf());
  EXPECT_TRUE(shareUI->activeSelf());
  ASSERT_TRUE(share->screenshotTexture);
  EXPECT_EQ(image->texture, share->screenshotTexture);
  EXPECT_TRUE(Gameplay::isPaused);

  share->ShareScreenshotAndText();
  EXPECT_FALSE(Gameplay::isPaused);
  auto png = ImageCodec::ReadFile(share->ScreenshotFile());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 108);
  EXPECT_EQ(png->height, 234);
  EXPECT_EQ(png->channels, 3) << "no alpha channel";
  ASSERT_TRUE(ShareSheet::lastRequest());
  EXPECT_EQ(ShareSheet::lastRequest()->text, share->shareText);
  EXPECT_EQ(ShareSheet::lastFilePath(), share->ScreenshotFile());
}

TEST_F(SocialShareTest, HeadlessCaptureIsABlankScreenSizedPictureAndReplacesTheFile) {
  share->TakeScreenshot();
  tw.StepFrames(2);
  ASSERT_TRUE(share->screenshotTexture);
  EXPECT_EQ(share->screenshotTexture->width, 108);
  EXPECT_EQ(share->screenshotTexture->height, 234);
  EXPECT_EQ(share->screenshotTexture->channels, 3);
  share->ShareScreenshotAndText();

  // A different size marks the second capture: both go to the same path, so a width of 64 in the
  // file can only come from the newer one.
  Screen::SetSize(64, 32);
  share->TakeScreenshot();
  tw.StepFrames(2);
  share->ShareScreenshotAndText();
  auto png = ImageCodec::ReadFile(share->ScreenshotFile());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width, 64) << "the newer capture replaced the file";
}

TEST_F(SocialShareTest, ShareWithoutACaptureWritesNothingAndStillUnpauses) {
  // Set by hand, as no capture has paused the game here; otherwise the check after sharing would
  // prove nothing.
  Gameplay::isPaused = true;
  share->ShareScreenshotAndText();
  EXPECT_FALSE(Gameplay::isPaused);
  EXPECT_FALSE(std::filesystem::exists(share->ScreenshotFile()));
  // The request still goes out, with no file attached.
  ASSERT_TRUE(ShareSheet::lastRequest());
  EXPECT_TRUE(ShareSheet::lastFilePath().empty());
}

TEST_F(SocialShareTest, TheBannerComesBackOnlyIfItWasUpBeforeTheCapture) {
  Ads* ads = nullptr;
  {
    BuildScope scope;
    ads = nuvo->gameObject()->AddComponent<Ads>();
  }
  nuvo->ads = ads;
  // The second pass reuses the same component, so a true remembered from the first must not bring
  // the banner back when it was down.
  for (bool wanted : {true, false}) {
    ads->BannerNeedShow = wanted;
    share->TakeScreenshot();
    EXPECT_FALSE(ads->BannerNeedShow);
    tw.StepFrames(2);
    share->ShareScreenshotAndText();
    EXPECT_EQ(ads->BannerNeedShow, wanted);
  }
}

}  // namespace
