// The gorge on "Bridge": a player cannot jump over a bridge's railing, and one that drops into the
// gorge anyway is put back on the firm ground it last stood on instead of falling for ever.
#include "game/level/player_fall_guard.h"
#include "level_scene_fixture.h"

using namespace levelscene;

namespace {

// The middle of a bridge cell that runs along z (railings to its left and right), at deck height.
Vector3 BridgeDeck() {
  for (int i = 0; i < 64; ++i) {
    GameObject* deck = GameObject::Find("bridge" + std::to_string(i));
    if (!deck) break;
    int rails = 0;
    for (Transform* c : deck->transform()->children()) rails += c->gameObject()->name == "railing";
    if (rails == 2) return deck->transform()->position();
  }
  return Vector3{0, -100, 0};
}

}  // namespace

TEST_F(LevelSceneTest, AJumpAtABridgeRailingNeverClearsIt) {
  ASSERT_TRUE(tw.LoadScene("Bridge"));
  tw.StepFrames(1);
  TakeTwoFreeGuns();
  const Vector3 deck = BridgeDeck();
  ASSERT_GT(deck.y, -1.0f) << "a bridge with railings on both sides";
  PlayerController* p = player();
  ASSERT_NE(p, nullptr);
  auto* in = FindObjectOfType<PlayerInput>();
  ASSERT_NE(in, nullptr);
  for (float yaw : {90.0f, 270.0f, 45.0f, 315.0f}) {  // at each railing, square on and slanting
    p->Teleport(deck + Vector3(0, 1.0f, 0));
    p->SetLook(yaw, 0);
    tw.StepSeconds(0.3f);
    in->held.move = {0, 1};
    float lowest = 10;
    for (int hop = 0; hop < 6; ++hop) {
      in->held.jump = true;
      tw.StepSeconds(0.1f);
      in->held.jump = false;
      tw.StepSeconds(0.5f);
      lowest = std::min(lowest, p->transform()->position().y);
    }
    in->held.move = {};
    if (yaw == 90.0f || yaw == 270.0f) {
      EXPECT_LT(std::fabs(p->transform()->position().x - deck.x), 1.0f) << "yaw " << yaw << ": between the railings";
    }
    // Square on it stays between the railings; slanting, it slides along them to the bank.
    EXPECT_GT(lowest, deck.y) << "yaw " << yaw << ": never below the deck";
    EXPECT_EQ(p->GetComponent<PlayerFallGuard>()->putBackCount(), 0) << "yaw " << yaw << ": never in the gorge";
  }
}

TEST_F(LevelSceneTest, APlayerDroppedIntoTheGorgeIsPutBackOnTheBridgeItLeft) {
  ASSERT_TRUE(tw.LoadScene("Bridge"));
  tw.StepFrames(1);
  TakeTwoFreeGuns();
  const Vector3 deck = BridgeDeck();
  ASSERT_GT(deck.y, -1.0f);
  PlayerController* p = player();
  ASSERT_NE(p, nullptr);
  auto* guard = p->GetComponent<PlayerFallGuard>();
  ASSERT_NE(guard, nullptr);
  p->Teleport(deck + Vector3(0, 1.0f, 0));
  tw.StepSeconds(0.5f);
  ASSERT_TRUE(p->isGrounded());
  const Vector3 onBridge = p->transform()->position();

  // Over the open gorge beside the bridge, past its railing: nothing below but the water.
  p->Teleport(deck + Vector3(2.0f, 1.0f, 0));
  tw.StepSeconds(4.0f);
  EXPECT_GE(guard->putBackCount(), 1);
  const Vector3 at = p->transform()->position();
  EXPECT_GT(at.y, deck.y) << "standing again, not falling";
  EXPECT_LT((at - onBridge).magnitude(), 1.0f) << "on the bridge it left";
  EXPECT_TRUE(p->isGrounded());
}
