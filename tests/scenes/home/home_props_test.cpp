// The home scene's extras: the spider by the back wall and the frame-rate overlay.
#include <set>

#include "game/util/home_music.h"
#include "game/util/show_fps.h"
#include "game/util/sound_manager.h"
#include "home_fixture.h"
#include "platform/engine/audio/audio_source.h"

using namespace bb;

namespace {

TEST_F(HomeSceneTest, TheHomeSpiderShowsOneBodyDrawnAgainAtEachVisit) {
  // Kept outside the loop so that names add up over all twelve loads, while the count of active
  // bodies starts again at each visit.
  std::set<std::string> seen;
  for (int visit = 0; visit < 12; ++visit) {
    LoadHome();
    tw.StepFrames(1);
    GameObject* spider = GameObject::Find("HomeSpider");
    ASSERT_NE(spider, nullptr);
    int shown = 0;
    for (Transform* body : spider->transform()->children())
      if (body->gameObject()->activeSelf()) {
        ++shown;
        seen.insert(body->gameObject()->name);
      }
    EXPECT_EQ(shown, 1) << "visit " << visit;
  }
  // Visits may repeat a body, so two distinct names across the twelve loads are enough.
  EXPECT_GE(seen.size(), 2u) << "a different spider now and then";
}

TEST_F(HomeSceneTest, TheFrameRateOverlayIsPlacedOnlyWhenTheSettingsAskForIt) {
  LoadHome();
  tw.StepFrames(1);
  EXPECT_EQ(FindObjectOfType<ShowFPS>(), nullptr);
  // Set before the second load, since the first one has just shown that a scene loaded without it
  // has no overlay.
  Settings::Get().showFps = 1;
  LoadHome();
  // Leaves 0.2 s beyond the half second that the first reading needs.
  tw.StepSeconds(0.7f);
  auto* fps = FindObjectOfType<ShowFPS>();
  ASSERT_NE(fps, nullptr);
  EXPECT_GT(fps->currFPS, 0) << "a first value after half a second";
}

}  // namespace

// The home scene plays its own looping tune 1.5 s after it starts, at the sound volume.
TEST_F(HomeSceneTest, TheHomeSceneStartsItsMusicAfterASecondAndAHalf) {
  // A value other than 1, set before loading, shows that the source's volume follows this setting.
  SoundManager::soundVolume = 0.6f;
  LoadHome();
  auto* music = FindObjectOfType<Tovo_HomeBGSound>();
  ASSERT_NE(music, nullptr);
  AudioSource* source = music->BGMusicAudioSource.get();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip, nullptr);
  EXPECT_TRUE(source->loop);
  EXPECT_GE(source->clip->length(), 4.0f);
  EXPECT_FALSE(source->isPlaying());
  // Passes the 1.5 s start by 0.1 s.
  tw.StepSeconds(1.6f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume, 0.6f);
  SoundManager::soundVolume = 1;
}
