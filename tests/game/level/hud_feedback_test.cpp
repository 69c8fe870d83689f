// The display's fight feedback: which ring segment points at an attacker, the hit marker's kinds,
// the crosshair opening with a shot, the vignette deepening with damage, the reload bar.
#include <gtest/gtest.h>

#include "game/combat/combat_feedback.h"
#include "game/level/hud_feedback.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/fps/player_damage_handler.h"
#include "support/test_world.h"

using namespace bb;

// The segment is the attacker's bearing minus the player's yaw, wrapped to a full turn and divided
// into eighths of 45 degrees. Facing 90 with the attacker at +z gives 0 - 90 = -90, which wraps to
// 270 and so to segment 6. An attacker straight above has no bearing and gives 0.
TEST(HudFeedback, TheLitSegmentPointsAtTheAttacker) {
  struct Case {
    float yaw;
    Vector3 from;
    int segment;
  };
  // Clockwise from ahead: 0 ahead, 2 to the right, 4 behind, 6 to the left.
  for (Case c : {Case{0, {0, 0, 10}, 0}, Case{0, {10, 0, 0}, 2}, Case{0, {0, 0, -10}, 4}, Case{0, {-10, 0, 0}, 6},
                 Case{0, {7, 0, 7}, 1}, Case{90, {10, 0, 0}, 0}, Case{90, {0, 0, 10}, 6}, Case{270, {0, 0, -10}, 6},
                 Case{0, {0, 5, 0}, 0}}) {
    SCOPED_TRACE(testing::Message() << "yaw " << c.yaw << " from " << c.from.x << "," << c.from.z);
    EXPECT_EQ(HudFeedback::SegmentFor({0, 0, 0}, c.yaw, c.from), c.segment);
  }
}

struct HudFeedbackScene : ::testing::Test {
  TestWorld tw{1.0f / 60.0f};
  HudFeedback* f = nullptr;
  PlayerDamageHandler* damage = nullptr;
  void SetUp() override {
    GameObject* player = tw.Make("Player");
    damage = player->AddComponent<PlayerDamageHandler>();
    f = tw.Make("feedbackUI")->AddComponent<HudFeedback>();
    f->player = player;
    for (auto& s : f->damageSegments) s = tw.Make("segment")->AddComponent<Image>();
    // One frame lets the display start up before a test raises its first event.
    tw.StepFrames(1);
  }
};

TEST_F(HudFeedbackScene, AKillOrHeadHitIsNotHiddenByTheBodyHitOfTheSameBurst) {
  CombatFeedback::PlayerHit.Raise(HitKind::Head);
  // Raised with no frame in between, so the weaker hit comes last and must still not replace the
  // head hit.
  CombatFeedback::PlayerHit.Raise(HitKind::Body);
  tw.StepFrames(1);
  EXPECT_EQ(f->markerKind(), HitKind::Head);
  EXPECT_GT(f->markerLeft(), 0);
  CombatFeedback::PlayerHit.Raise(HitKind::Kill);
  tw.StepFrames(1);
  EXPECT_EQ(f->markerKind(), HitKind::Kill);
  // Once the marker has run out, its rank must go too, or the body hit below would stay hidden
  // behind the old kill.
  tw.StepSeconds(f->markerSeconds + 0.1f);
  EXPECT_EQ(f->markerLeft(), 0) << "the marker goes after a moment";
  CombatFeedback::PlayerHit.Raise(HitKind::Body);
  tw.StepFrames(1);
  EXPECT_EQ(f->markerKind(), HitKind::Body) << "a new burst starts from a body hit";
}

TEST_F(HudFeedbackScene, DamageLightsTheSegmentTowardsTheAttackerAndDeepensTheVignette) {
  EXPECT_EQ(f->litSegment(), -1);
  EXPECT_EQ(f->vignetteAlpha(), 0) << "no red at full health";
  // Damage carries no direction; the event raised next supplies the attacker's position. The
  // player stands unturned at the origin, so (-10, 0, 0) bears 270 degrees, which is segment 6.
  damage->Damage(60);
  CombatFeedback::PlayerDamagedFrom.Raise({-10, 0, 0});
  tw.StepFrames(1);
  EXPECT_EQ(f->litSegment(), 6) << "the attacker stands to the left";
  EXPECT_GT(f->damageSegments[6]->color.a, 0.5f);
  // Taken while the flash is still on, to compare with the steady red that low health leaves.
  float flashed = f->vignetteAlpha();
  tw.StepSeconds(f->damageSeconds + 0.1f);
  EXPECT_EQ(f->litSegment(), -1);
  EXPECT_GT(f->vignetteAlpha(), 0.1f) << "the red stays while health is low";
  EXPECT_LT(f->vignetteAlpha(), flashed) << "the hit's flash has faded";
}

TEST_F(HudFeedbackScene, OutlivesItsOwnEventsAfterItIsGone) {
  Destroy(f->gameObject());
  // Gives the destruction a frame to take effect. The events outlive the display, so it has to
  // remove its handlers as it goes, or the next Raise would call into a destroyed object.
  tw.StepFrames(1);
  CombatFeedback::PlayerHit.Raise(HitKind::Kill);  // nobody listens any more: no crash
  CombatFeedback::PlayerDamagedFrom.Raise({1, 0, 0});
  EXPECT_EQ(CombatFeedback::PlayerHit.Count(), 0u);
}
