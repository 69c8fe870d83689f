/*
 * Plays sounds against stepped time: single sounds on pooled emitters, the home music and the
 * level ambience. SoundTest sets up a pool manager and a SoundManager; PlaySound takes an emitter,
 * which is an active child of the pool until the delay and the clip are over, and then it is
 * switched off and free again. AmbienceTest adds a source driven by a routine that comes round
 * every eight seconds. Volumes are static, so tests write them to SoundManager directly or through
 * VolumeOptions, and both are put back afterwards.
 */
#include <set>

#include "game/util/home_music.h"
#include "game/util/player_options.h"
#include "game/util/sound_manager.h"
#include "game/util/tovo_delay_destroy.h"
#include "game/util/tovo_level_bg_sound.h"
#include "platform/engine/audio/audio_source.h"
#include "pool_fixture.h"

using namespace bb;

namespace {
// The player's volumes for one test, put back to the defaults after it.
struct VolumeOptions {
  VolumeOptions(float master, float music, bool muted) { Set(master, music, muted); }
  ~VolumeOptions() {
    PlayerOptions::Reset();
    PlayerOptions::Apply();
  }
  // The fields come first and Apply last, so a single call hands master, music and mute over
  // together.
  static void Set(float master, float music, bool muted) {
    PlayerOptions::masterVolume = master;
    PlayerOptions::musicVolume = music;
    PlayerOptions::muted = muted;
    PlayerOptions::Apply();
  }
};

AudioClipPtr TestClip(const char* name, float seconds) {
  // At 1000 samples a second the count gives the length: 0.5 seconds is 500 samples. The tests'
  // timings rest on this.
  return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f), 1000);
}
}  // namespace

class SoundTest : public PoolTest {
 protected:
  void SetUp() override {
    pool = MakeMyPool();
    // Away from the origin, so that a flat sound placed at the pool can be told from one that was
    // never placed.
    pool->transform()->SetPosition({0, 50, 0});
    sm = tw.Make("SoundManager")->AddComponent<SoundManager>();
    sm->audioSourceTemplate = SoundEmitterTemplate();
    SoundManager::soundVolume = 1;
    SoundManager::isMute = false;
  }
  void TearDown() override {
    SoundManager::soundVolume = 1;
    SoundManager::isMute = false;
  }
  // The emitters in use (active children of the pool manager).
  std::vector<AudioSource*> Playing() {
    std::vector<AudioSource*> out;
    for (Transform* t : pool->transform()->children())
      if (t->gameObject()->activeSelf()) out.push_back(t->gameObject()->GetComponent<AudioSource>());
    return out;
  }

  MyPoolManager* pool = nullptr;
  SoundManager* sm = nullptr;
  AudioClipPtr half = TestClip("half", 0.5f);
};

TEST_F(SoundTest, PositionedSoundIsSetUpAtThePointAndReturnedAfterItsClip) {
  Transform* at = tw.Make("enemy")->transform();
  at->SetPosition({3, 0, 4});
  SoundManager::PlaySound(half, 0.6f, at);
  at->SetPosition({100, 0, 0});  // read once: the sound does not follow
  auto playing = Playing();
  ASSERT_EQ(playing.size(), 1u);
  AudioSource* src = playing[0];
  EXPECT_EQ(src->gameObject()->name, "audioSourceTemplate");
  EXPECT_EQ(src->transform()->position(), Vector3(3, 0, 4));
  EXPECT_EQ(src->clip, half);
  EXPECT_FLOAT_EQ(src->volume, 0.6f);
  EXPECT_FLOAT_EQ(src->spatialBlend, 1);
  EXPECT_FLOAT_EQ(src->minDistance, 5);
  EXPECT_FLOAT_EQ(src->maxDistance, 15);
  EXPECT_TRUE(src->isPlaying());

  // The clip lasts 0.5 seconds: at 0.4 its emitter is still held, at 0.6 it has gone back.
  tw.StepSeconds(0.4f);
  EXPECT_TRUE(src->gameObject()->activeSelf());
  tw.StepSeconds(0.2f);
  // Returning only switches the emitter off, so src still points to a live object here.
  EXPECT_FALSE(src->gameObject()->activeSelf());
  EXPECT_EQ(pool->AvailableCount("audioSourceTemplate"), 1u);
}

TEST_F(SoundTest, FlatSoundPlaysAtThePoolWithNoSpatialBlendAndReusesTheEmitter) {
  // A positioned sound first, so that the pool holds one emitter with a spatial blend of 1. The
  // 0.6 seconds let it return before the objects are counted; otherwise the second sound would
  // need a new one.
  SoundManager::PlaySound(half, tw.Make("p")->transform());
  tw.StepSeconds(0.6f);
  const size_t objects = tw.world().objectCount();
  SoundManager::PlaySound(half);
  auto playing = Playing();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_FLOAT_EQ(playing[0]->spatialBlend, 0) << "a reused emitter loses its positioned settings";
  EXPECT_EQ(playing[0]->transform()->position(), Vector3(0, 50, 0));
  EXPECT_FLOAT_EQ(playing[0]->volume, 1);
  EXPECT_EQ(tw.world().objectCount(), objects) << "a warm pool creates no object";
}

TEST_F(SoundTest, DelayedSoundHoldsItsEmitterForTheDelayPlusTheClip) {
  // Volume 1 and a delay of 1 second. With the clip of 0.5 the emitter is held for 1.5 seconds:
  // playing at 1.1, still held at 1.4, returned at 1.6.
  SoundManager::PlaySound(half, 1.0f, 1.0f);
  auto playing = Playing();
  ASSERT_EQ(playing.size(), 1u);
  AudioSource* src = playing[0];
  EXPECT_FALSE(src->isPlaying()) << "silent until the delay is over";
  tw.StepSeconds(1.1f);
  EXPECT_TRUE(src->isPlaying());
  tw.StepSeconds(0.3f);
  EXPECT_TRUE(src->gameObject()->activeSelf());
  tw.StepSeconds(0.2f);
  EXPECT_FALSE(src->gameObject()->activeSelf());
}

// The death sound plays at the object after its own delay, whether or not the
// object is also set to go; an object that goes first plays nothing.
TEST_F(SoundTest, DelayDestroyPlaysItsDeathSoundAtTheObjectAfterItsDelay) {
  struct Case {
    bool destroy;
    float soundDelay;
    bool heard;
  };
  // The object goes after 1 second when destroy is on. A sound due at 0.5 is heard either way; one
  // due at 3 belongs to an object that is gone by then.
  for (const Case& c : {Case{false, 0.5f, true}, Case{true, 0.5f, true}, Case{true, 3.0f, false}}) {
    SCOPED_TRACE(std::string("destroy ") + (c.destroy ? "on" : "off") + ", sound after " +
                 std::to_string(c.soundDelay));
    Ref<GameObject> bones;
    {
      BuildScope scope;
      bones = tw.Make("bones");
      bones->transform()->SetPosition({2, 0, 7});
      auto* d = bones->AddComponent<Tovo_DelayDestroy>();
      d->delayDestroy_b = c.destroy;
      // Equal bounds leave nothing to chance: the object goes at exactly 1 second.
      d->MinDestroyDelay = 1;
      d->MaxDestroyDelay = 1;
      d->PlaySoundDelay = c.soundDelay;
      d->deathSound = half;
    }
    // Looks 0.1 seconds before the sound is due and, after the next step, 0.1 seconds after it.
    tw.StepSeconds(c.soundDelay - 0.1f);
    EXPECT_TRUE(Playing().empty()) << "not before its delay";
    tw.StepSeconds(0.2f);
    auto playing = Playing();
    ASSERT_EQ(playing.size(), c.heard ? 1u : 0u);
    if (c.heard) {
      EXPECT_EQ(playing[0]->clip, half);
      EXPECT_EQ(playing[0]->transform()->position(), Vector3(2, 0, 7));
      EXPECT_FLOAT_EQ(playing[0]->spatialBlend, 1);
    }
    // Long enough for the clip to end and its emitter to return, so the next case starts with
    // nothing playing.
    tw.StepSeconds(1.5f);
    EXPECT_EQ(static_cast<bool>(bones), !c.destroy);
    // With destroy off the object would live on into the next case, so it is removed by hand.
    if (bones) Destroy(bones.get());
    tw.StepSeconds(1);
  }
}

TEST_F(SoundTest, NothingIsSpawnedForMuteNoVolumeNoClipOrNoManager) {
  SoundManager::PlaySound(half, 0.0f);
  SoundManager::PlaySound(nullptr);
  SoundManager::PlayBtnSound();  // no clip set up
  SoundManager::isMute = true;
  SoundManager::PlaySound(half);
  SoundManager::isMute = false;
  EXPECT_TRUE(Playing().empty());
  // No pool under that name at all, so these calls were turned away before they reached the pool,
  // not after taking an emitter.
  EXPECT_FALSE(pool->HasPool("audioSourceTemplate"));

  Destroy(sm->gameObject());
  // Destroy takes effect with the frame; the call after it then meets a world without a manager
  // and must return quietly.
  tw.StepFrames(1);
  SoundManager::PlaySound(half);
  EXPECT_TRUE(Playing().empty());
}

TEST_F(SoundTest, NamedOperationsPlayTheirFieldAndALaterManagerRemovesItself) {
  // Fills the clip fields, which start out empty; a named operation without its clip plays
  // nothing.
  sm->UseSynthClips();
  ASSERT_TRUE(sm->btnSound && sm->unlockSound && sm->lowHealthSound && sm->timeIsRunOutSound);
  SoundManager::PlayUnlockSound();
  ASSERT_EQ(Playing().size(), 1u);
  EXPECT_EQ(Playing()[0]->clip, sm->unlockSound);

  Ref<GameObject> second = tw.Make("SoundManager2");
  second->AddComponent<SoundManager>();
  // The later manager's whole object goes with the frame, and Instance keeps pointing to the
  // first.
  tw.StepFrames(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(SoundManager::Instance.get(), sm);
}

TEST_F(SoundTest, HomeMusicStartsAtTheGlobalVolumeOneAndAHalfSecondsLater) {
  SoundManager::soundVolume = 0.8f;
  AudioSource* src;
  {
    BuildScope scene;  // wired before anything wakes, as a scene is
    GameObject* go = GameObject::Create("music");
    src = go->AddComponent<AudioSource>(TestClip("music", 5));
    // Otherwise the source could start by itself on waking and hide the delay of 1.5 seconds.
    src->playOnAwake = false;
    go->AddComponent<Tovo_HomeMusicManager>()->BGMusicAudioSource = src;
  }
  tw.StepSeconds(1.4f);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->volume, 0.8f);
  tw.StepSeconds(0.2f);
  EXPECT_TRUE(src->isPlaying());
}

class AmbienceTest : public SoundTest {
 protected:
  // Sets the fields after the component is added but before the world is stepped, so they are in
  // place for the first pass at two seconds. A test must not step in between.
  Tovo_LevelBGSound* MakeAmbience(std::vector<AudioClipPtr> clips) {
    GameObject* go = tw.Make("levelSound");
    src = go->AddComponent<AudioSource>();
    src->playOnAwake = false;
    auto* bg = go->AddComponent<Tovo_LevelBGSound>();
    bg->BGMusicAudioSource = src;
    bg->LevelBGSounds = std::move(clips);
    return bg;
  }
  AudioSource* src = nullptr;
};

TEST_F(AmbienceTest, FirstClipTwoSecondsInThenEveryEightWithTheLastNeverChosen) {
  AudioClipPtr a = TestClip("a", 1), b = TestClip("b", 1);
  // The pick leaves out the last entry, so of two clips only a can come up. An even pick between
  // both would give a twelve times running in one run of 4096.
  MakeAmbience({a, b});
  tw.StepSeconds(1.9f);
  EXPECT_FALSE(src->isPlaying());
  std::set<const AudioClip*> heard;
  for (int pass = 0; pass < 12; ++pass) {
    // Passes start at 2, 10, 18 seconds and so on. The checks fall 0.1 seconds after each start,
    // well inside the clip of one second.
    tw.StepSeconds(pass == 0 ? 0.2f : 8.0f);
    EXPECT_TRUE(src->isPlaying()) << pass;
    EXPECT_FALSE(src->loop);
    // At full volume a pass picks its own loudness between 0.7 and 1.
    EXPECT_GE(src->volume, 0.7f);
    EXPECT_LE(src->volume, 1.0f);
    heard.insert(src->clip.get());
  }
  EXPECT_EQ(heard, std::set<const AudioClip*>{a.get()});
}

// With a single clip there is no other to leave out, so it plays on each pass. A volume of 0.4 is
// used as it is, not raised into the 0.7 to 1 range. The clip runs from 2 to 3 seconds, is silent
// at 4.1 and is back at 10.1.
TEST_F(AmbienceTest, OneClipPlaysEveryPassAtAQuietVolumeUnchanged) {
  SoundManager::soundVolume = 0.4f;
  AudioClipPtr a = TestClip("a", 1);
  MakeAmbience({a});
  tw.StepSeconds(2.1f);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->volume, 0.4f);
  tw.StepSeconds(2);
  EXPECT_FALSE(src->isPlaying());
  tw.StepSeconds(6);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->clip, a);
}

TEST_F(AmbienceTest, NoClipsPlaysNothingAndZeroVolumeEndsTheRoutine) {
  Tovo_LevelBGSound* bg = MakeAmbience({});
  tw.StepSeconds(20);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(bg->IsRunning("PlayLevelBGMusic")) << "keeps its rhythm";

  SoundManager::soundVolume = 0;
  // The passes so far came at 2, 10 and 18 seconds. This step reaches 28.1 and so takes in the one
  // at 26, which finds the volume at 0 and ends the routine.
  tw.StepSeconds(8.1f);
  EXPECT_FALSE(bg->IsRunning("PlayLevelBGMusic"));
}

// A change of the volumes reaches the clip already playing, at home and in a level.
TEST_F(SoundTest, HomeMusicFollowsTheVolumesWhilePlaying) {
  VolumeOptions options(1, 1, false);
  AudioSource* src;
  {
    BuildScope scene;
    GameObject* go = GameObject::Create("music");
    // 30 seconds long, so the clip cannot run out during the cases below.
    src = go->AddComponent<AudioSource>(TestClip("music", 30));
    src->playOnAwake = false;
    go->AddComponent<Tovo_HomeBGSound>()->BGMusicAudioSource = src;
  }
  tw.StepSeconds(1.6f);
  ASSERT_TRUE(src->isPlaying());
  struct Case {
    float master, music;
    bool muted;
    float heard;
  };
  // What is heard is master times music, or 0 when muted: 0.5 * 0.5 gives 0.25. The last case also
  // lifts the mute, and the clip has to come back at 0.8 without a new start.
  for (Case c : {Case{1, 0.5f, false, 0.5f}, Case{0.5f, 0.5f, false, 0.25f}, Case{0.5f, 0.5f, true, 0},
                 Case{0.8f, 1, false, 0.8f}}) {
    VolumeOptions::Set(c.master, c.music, c.muted);
    tw.StepFrames(1);
    EXPECT_FLOAT_EQ(src->volume, c.heard) << c.master << " " << c.music << " " << c.muted;
    EXPECT_TRUE(src->isPlaying());
  }
}

TEST_F(AmbienceTest, TheClipPlayingFollowsTheVolumesAndMuteOnlySilencesIt) {
  VolumeOptions options(1, 1, false);
  Tovo_LevelBGSound* bg = MakeAmbience({TestClip("a", 6)});
  tw.StepSeconds(2.1f);
  ASSERT_TRUE(src->isPlaying());
  // The loudness of a pass is picked at random, so the checks below compare with this value and
  // not with fixed numbers.
  const float first = src->volume;
  VolumeOptions::Set(1, 0.5f, false);
  tw.StepFrames(1);
  EXPECT_FLOAT_EQ(src->volume, first * 0.5f) << "the music volume reaches the clip playing";
  VolumeOptions::Set(0.5f, 0.5f, false);
  tw.StepFrames(1);
  EXPECT_FLOAT_EQ(src->volume, first * 0.25f) << "so does the master";
  VolumeOptions::Set(0.5f, 0.5f, true);
  tw.StepFrames(1);
  EXPECT_EQ(src->volume, 0) << "muted";
  // The clip of 6 seconds ended at 8, and the pass at 10 fell while muted. Unlike a volume of 0 in
  // SoundManager alone, the player's mute does not end the routine.
  tw.StepSeconds(8);
  EXPECT_TRUE(bg->IsRunning("PlayLevelBGMusic")) << "muting keeps the ambience's rhythm";
  EXPECT_FALSE(src->isPlaying()) << "and plays nothing while muted";
  VolumeOptions::Set(0.5f, 0.5f, false);
  tw.StepSeconds(8);
  EXPECT_TRUE(src->isPlaying()) << "unmuted, the next pass plays";
  // Exactly 0.5 * 0.5, with no random part: this pass began at a low volume, which is used
  // unchanged.
  EXPECT_FLOAT_EQ(src->volume, 0.25f);
}
