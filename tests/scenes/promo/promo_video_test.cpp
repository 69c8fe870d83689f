// The video panel template plays a downloaded MP4: its pictures, length and sound.
#include "game/ads/my_video_ad.h"
#include "game/util/sound_manager.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/video_player.h"
#include "platform/engine/video/video_decoder.h"
#include "platform/engine/video/video_surface.h"
#include "scenes/promo/promo_templates.h"
#include "support/test_video_file.h"
#include "tests/game/ads/my_ads_fixture.h"

using namespace bb;

class PromoVideoTest : public MyAdsTest {
 protected:
  // Both values are static and would carry over into later tests of the same process, so they are
  // put back before the base fixture cleans up.
  void TearDown() override {
    SoundManager::soundVolume = 1;
    VideoPlayer::probe = nullptr;
    MyAdsTest::TearDown();
  }
};

TEST_F(PromoVideoTest, DownloadedVideoPlaysInItsPanelWithPicturesAndSound) {
  if (!VideoDecodingAvailable()) GTEST_SKIP() << "this build has no video decoder";
  std::string file = (dir_ / "source.mp4").string();
  // The 64 returns below as the texture's width and the 1.5 as the length in seconds of both
  // player and sound.
  ASSERT_TRUE(WriteTestVideo(file, {64, 36, 10, 15, 1.5}));
  ASSERT_TRUE(server.ServeFile("/v.mp4", file, "video/mp4"));
  MyAds* my = Build();
  ReadVideos(my, "h\n" + VideoLine("game", "0", "/v.mp4", "20") + "\n");
  ASSERT_TRUE(Settle());
  // The only row after the header gets ID 1, which is also the number that finds its local file.
  ASSERT_EQ(my->HasDownloadedVideoADsIDList, std::vector<int>{1});
  EXPECT_EQ(ReadFile(my->VideoADLocalURL(1)), ReadFile(file)) << "stored byte for byte";
  my->showVideoAD = true;

  auto* ad = InstantiatePromo(kMyVideoADTemplateName, nullptr)->GetComponent<MyVideoAD>();
  // Set before the panel opens and different from the usual 1, so the 0.3 found on the audio
  // source further down must come from this setting.
  SoundManager::soundVolume = 0.3f;
  ad->ShowMyVideoAD();
  // The checks fall at about 0.6 s and 1.1 s, both inside the 1.5 s clip, so the video has not run
  // out at either of them.
  tw.StepSeconds(0.6f);
  GameObject* panel = ad->SPADBtn->transform()->parent()->gameObject();
  ASSERT_TRUE(panel->activeSelf());
  VideoPlayer* player = ad->SPADVideoPlayer.get();
  EXPECT_TRUE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->length(), 1.5);
  auto* surface = player->gameObject()->GetComponent<VideoSurface>();
  EXPECT_FALSE(surface->showsStill());
  auto* image = player->gameObject()->GetComponent<Image>();
  ASSERT_TRUE(image->texture);
  EXPECT_EQ(image->texture->width, 64);
  // The first pixel byte stands for the brightness of the whole picture; a frozen video would give
  // the same value half a second later.
  int early = image->texture->pixels[0];
  tw.StepSeconds(0.5f);
  EXPECT_GT(image->texture->pixels[0], early) << "later frames are brighter";
  AudioSource* sound = ad->SPADAudioSource.get();
  ASSERT_TRUE(sound->clip);
  EXPECT_NEAR(sound->clip->length(), 1.5f, 0.15f);
  EXPECT_TRUE(sound->isPlaying());
  EXPECT_FLOAT_EQ(sound->volume, 0.3f);

  // About 0.4 s of sound is left at this point, so the silence checked below comes from the close
  // button and not from the clip's end.
  ad->CloseSPADBtn->Click();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(sound->isPlaying());
}
