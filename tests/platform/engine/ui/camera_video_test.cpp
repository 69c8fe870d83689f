/*
 * Checks how the main camera is chosen and how it projects points both ways, then follows a video
 * player from a missing file to its end event. Each test builds a TestWorld and adds components to
 * objects in it; the video test also steps the world's time. VideoPlayer::probe is static, so the
 * video test sets it before the second Play and clears it at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/screen.h"
#include "platform/engine/ui/video_player.h"
#include "support/test_world.h"

using namespace bb;

TEST(UiCamera, MainIsTheTaggedEnabledCameraAndProjectionRoundTrips) {
  TestWorld tw;
  Screen::SetSize(1280, 720);
  EXPECT_EQ(Camera::main(), nullptr);
  auto* other = tw.Make("other")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), other) << "no tagged camera: the first one";
  auto* go = tw.Make("Main Camera");
  go->tag = "MainCamera";
  go->transform()->SetPosition({1, 2, 3});
  go->transform()->SetEulerAngles({0, 90, 0});  // looking along +X
  auto* cam = go->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);

  // The viewport's middle lies on the view axis, so 10 units along +X from x = 1 gives 11.
  Vector3 ahead = cam->ViewportToWorldPoint({0.5f, 0.5f, 10});
  EXPECT_NEAR(ahead.x, 11, 1e-3f);
  EXPECT_NEAR(ahead.y, 2, 1e-3f);
  EXPECT_NEAR(ahead.z, 3, 1e-3f);
  // The top edge at distance d sits d*tan(fov/2) above the centre.
  Vector3 top = cam->ViewportToWorldPoint({0.5f, 1, 10});
  EXPECT_NEAR(top.y - 2, 10 * std::tan(30 * Mathf::Deg2Rad), 1e-3f);
  cam->fieldOfView = 40;
  top = cam->ViewportToWorldPoint({0.5f, 1, 10});
  EXPECT_NEAR(top.y - 2, 10 * std::tan(20 * Mathf::Deg2Rad), 1e-3f);

  Vector3 p{8, 4, 1};
  // s carries depth in z; without it the way back would fix a ray, not one point.
  Vector3 s = cam->WorldToScreenPoint(p);
  Vector3 back = cam->ScreenToWorldPoint(s);
  EXPECT_NEAR(back.x, p.x, 1e-3f);
  EXPECT_NEAR(back.y, p.y, 1e-3f);
  EXPECT_NEAR(back.z, p.z, 1e-3f);
  Ray r = cam->ScreenPointToRay({640, 360, 0});
  EXPECT_NEAR(r.direction.x, 1, 1e-4f);

  // Disabling the tagged camera brings back the untagged fallback.
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), other);
}

TEST(UiVideo, MissingFileReportsAndKnownLengthEndsOnce) {
  TestWorld tw;
  auto* vp = tw.Make("video")->AddComponent<VideoPlayer>();
  std::string error;
  vp->errorReceived.AddListener([&](VideoPlayer*, const std::string& e) { error = e; });
  vp->url = "/nonexistent/ad.mp4";
  vp->Play();
  EXPECT_FALSE(vp->isPrepared());
  EXPECT_FALSE(vp->isPlaying());
  EXPECT_NE(error.find("cannot open"), std::string::npos);

  std::string path = ::testing::TempDir() + "bb_video_test.mp4";
  std::ofstream(path) << "not really a video";
  // Reports 60 frames at 30 a second, a 2 second clip, for a file that merely has to exist.
  VideoPlayer::probe = [](const std::string& p) -> std::optional<VideoInfo> {
    if (!std::ifstream(p)) return std::nullopt;
    return VideoInfo{60, 30, 320, 180};
  };
  int ends = 0;
  vp->loopPointReached.AddListener([&](VideoPlayer*) { ++ends; });
  vp->url = "file://" + path;
  vp->Play();
  EXPECT_TRUE(vp->isPrepared());
  EXPECT_TRUE(vp->isPlaying());
  tw.StepSeconds(1);
  EXPECT_NEAR(vp->frame(), 30, 2);
  // Three seconds in all overrun the 2 second clip, yet the end is reported once.
  tw.StepSeconds(2);
  EXPECT_FALSE(vp->isPlaying());
  EXPECT_EQ(ends, 1);
  VideoPlayer::probe = nullptr;
  std::remove(path.c_str());
}
