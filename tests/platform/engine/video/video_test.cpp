// Video files: length, pictures frame by frame, sound, and the surface that
// shows a player's pictures (or a still when the file does not decode).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/video_player.h"
#include "platform/engine/video/video_decoder.h"
#include "platform/engine/video/video_surface.h"
#include "support/test_video_file.h"
#include "support/test_world.h"

using namespace bb;

// Gives each test its own folder of generated files and a world to play them in. Tests are skipped
// when the build cannot decode video, so their bodies may rely on a decoder.
class VideoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!VideoDecodingAvailable()) GTEST_SKIP() << "this build has no video decoder";
    // The process id and the test name together keep parallel runs from overwriting or deleting
    // each other's files.
    dir_ = std::filesystem::temp_directory_path() / ("bb_video_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    InstallVideoDecoding();
  }
  void TearDown() override {
    // The probe is static, so a value left here would still be in place for the next test in the
    // same process.
    VideoPlayer::probe = nullptr;
    std::filesystem::remove_all(dir_);
  }
  // The format's fields are width, height, frames per second, frame count and seconds of sound:
  // {64, 36, 10, 8, 0} is a silent clip of 8 frames, 0.8 s long.
  std::string Video(const TestVideoFormat& format, const std::string& name = "v.mp4") {
    std::string path = (dir_ / name).string();
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed write is
    // reported here and the test goes on.
    EXPECT_TRUE(WriteTestVideo(path, format));
    return path;
  }
  std::string File(const std::string& name, const std::string& bytes) {
    std::string path = (dir_ / name).string();
    // The temporary stream closes at the end of the statement, so the bytes are written out before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  // Brightness of a picture's first pixel.
  static int Grey(const std::shared_ptr<Texture>& t) { return t ? t->pixels[0] : -1; }

  // A player with a surface, image and audio source on one object.
  VideoPlayer* MakePlayer(const std::string& path, bool loop = false) {
    GameObject* go = tw.Make("video");
    // The object stays inactive while it is put together, so that the player starts only once its
    // url, loop flag, image, audio source and surface are all in place.
    go->SetActive(false);
    go->AddComponent<Image>();
    go->AddComponent<AudioSource>();
    auto* player = go->AddComponent<VideoPlayer>();
    player->url = path;
    player->isLooping = loop;
    go->AddComponent<VideoSurface>();
    go->SetActive(true);
    return player;
  }

  TestWorld tw;
  std::filesystem::path dir_;
};

TEST_F(VideoTest, DecoderTellsTheLengthAndGivesEachFrameInTurn) {
  std::string path = Video({64, 36, 10, 8, 0});
  std::string error;
  auto d = VideoDecoder::Open(path, 640, &error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(d->info().frameCount, 8);
  EXPECT_DOUBLE_EQ(d->info().frameRate, 10);
  EXPECT_EQ(d->info().width, 64);
  auto f0 = d->Frame(0);
  ASSERT_TRUE(f0);
  EXPECT_EQ(f0->width, 64);
  EXPECT_EQ(f0->channels, 4);
  int g0 = Grey(f0);
  // Frames 1 to 4 are skipped here. The pictures get brighter with each frame, so brightness tells
  // which one came back.
  int g5 = Grey(d->Frame(5));
  EXPECT_GT(g5, g0 + 60) << "frame 5 is brighter than frame 0";
  // Back to the start, then past the end.
  int g1 = Grey(d->Frame(1));
  EXPECT_GT(g1, g0);
  // A value between the two earlier ones shows that going backwards gives a new picture, neither
  // the last one decoded nor frame 0.
  EXPECT_LT(g1, g5);
  // Eight frames are numbered 0 to 7, so 8 is the first index past the end.
  EXPECT_FALSE(d->Frame(8));
}

TEST_F(VideoTest, WidePicturesAreScaledDownKeepingTheAspect) {
  // The second argument caps the width: 320 is halved to 160, and 180 becomes 90 with it.
  auto d = VideoDecoder::Open(Video({320, 180, 10, 2, 0}), 160);
  ASSERT_TRUE(d);
  auto f = d->Frame(0);
  ASSERT_TRUE(f);
  EXPECT_EQ(f->width, 160);
  EXPECT_EQ(f->height, 90);
}

TEST_F(VideoTest, FilesThatAreNoVideo) {
  struct Case {
    const char* name;
    std::string bytes;
    bool plays;  // the probe lets the player start (as a still)
  };
  // The last case passes its length of 12 because the bytes begin with zeros, and a plain C string
  // would end at once. Its literal is split after \x18 because the hex escape would otherwise
  // swallow the following f.
  for (const Case& c : {Case{"text.mp4", "not really a video", true}, Case{"empty.mp4", "", false},
                        Case{"cut.mp4",
                             std::string("\0\0\0\x18"
                                         "ftypmp42",
                                         12),
                             true}}) {
    SCOPED_TRACE(c.name);
    std::string path = File(c.name, c.bytes);
    EXPECT_FALSE(VideoDecoder::Open(path));
    // The probe is more lenient than the decoder: of these three files it turns down only the
    // empty one, while the decoder refuses them all.
    EXPECT_EQ(ProbeVideoFile(path).has_value(), c.plays);
    EXPECT_FALSE(DecodeVideoAudio(path));
  }
  EXPECT_FALSE(ProbeVideoFile((dir_ / "missing.mp4").string()));
}

TEST_F(VideoTest, APlaylistNamedMp4DoesNotReachOtherFiles) {
  // A downloaded "video" that is a playlist of a local file must not play that file.
  std::string other = Video({64, 36, 10, 4, 0}, "other.mp4");
  std::string playlist =
      File("list.mp4", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" + other + "\n#EXT-X-ENDLIST\n");
  // Opening the target by itself is the control: the playlist's failure below cannot then be
  // blamed on a broken target file.
  EXPECT_TRUE(VideoDecoder::Open(other));
  EXPECT_FALSE(VideoDecoder::Open(playlist));
  auto info = ProbeVideoFile(playlist);
  ASSERT_TRUE(info);
  EXPECT_EQ(info->frameCount, 0) << "a still of unknown length";
}

TEST_F(VideoTest, SoundBecomesOneMonoClip) {
  std::string path = Video({64, 36, 10, 10, 1.0});
  AudioClipPtr clip = DecodeVideoAudio(path);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frequency, 44100);
  EXPECT_NEAR(clip->length(), 1.0f, 0.1f);
  // A tone of amplitude 0.5: its mean power is 0.125 (the encoder's start aside).
  double power = 0;
  // Only the middle half of the samples is averaged, which keeps both ends of the clip out. For a
  // sine of amplitude 0.5 the mean square is 0.5 * 0.5 / 2 = 0.125.
  size_t from = clip->samples.size() / 4, to = clip->samples.size() * 3 / 4;
  for (size_t i = from; i < to; ++i) power += clip->samples[i] * clip->samples[i];
  EXPECT_NEAR(power / static_cast<double>(to - from), 0.125, 0.02);
  EXPECT_FALSE(DecodeVideoAudio(Video({64, 36, 10, 4, 0}, "silent.mp4"))) << "no sound stream";
}

TEST_F(VideoTest, SurfaceShowsThePlayersPicturesAndPlaysItsSound) {
  VideoPlayer* player = MakePlayer(Video({64, 36, 10, 10, 1.0}));
  auto* image = player->gameObject()->GetComponent<Image>();
  auto* audio = player->gameObject()->GetComponent<AudioSource>();
  ASSERT_TRUE(player->isPlaying());
  EXPECT_DOUBLE_EQ(player->length(), 1.0);
  int first = Grey(image->texture);
  ASSERT_GE(first, 0) << "the first picture shows at once";
  // The picture is checked before any frame is stepped and the sound only after one, so the sound
  // may start with the first update.
  tw.StepFrames(1);
  EXPECT_TRUE(audio->isPlaying());
  ASSERT_TRUE(audio->clip);
  // At 10 frames per second this lands near frame 5, bright enough for the margin of 60.
  tw.StepSeconds(0.55f);
  EXPECT_GT(Grey(image->texture), first + 60);
  // The end of a file that does not loop: the player stops on the last picture.
  tw.StepSeconds(0.6f);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(image->texture);
}

TEST_F(VideoTest, SurfaceShowsAStillForAFileThatDoesNotDecode) {
  VideoPlayer* player = MakePlayer(File("text.mp4", "not really a video"));
  auto* surface = player->gameObject()->GetComponent<VideoSurface>();
  auto* image = player->gameObject()->GetComponent<Image>();
  EXPECT_TRUE(player->isPlaying()) << "plays as a still of unknown length";
  EXPECT_TRUE(surface->showsStill());
  ASSERT_TRUE(image->texture);
  bool logged = false;
  // Only a fragment of the message is looked for, so the rest of its wording may change.
  for (const LogLine& line : Debug::Captured()) logged |= line.text.find("showing a still") != std::string::npos;
  EXPECT_TRUE(logged);
  // A still has no known end to reach, so the player must go on however long the world runs.
  tw.StepSeconds(3);
  EXPECT_TRUE(player->isPlaying());
}
