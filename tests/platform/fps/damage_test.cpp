/*
 * Sends "Damage" messages to objects and checks what follows: health, events, flash, sounds and
 * whether the object stays active. The first tests use the fixture's player, whose handler
 * randomises each hit. The last one builds a separate box with the generic handler, and a DieProbe
 * beside it counts the "Die" messages.
 */
#include "fps_fixture.h"

using namespace fpstest;

namespace {

struct DieProbe : Component {
  int dies = 0;
  void OnMessage(std::string_view m, const MessageArg&) override { dies += m == "Die"; }
};

TEST_F(FpsTest, PlayerHitIsRandomisedAroundTheAmount) {
  // Health is set far above what the loops can take (at most 400 * 24 = 9600 in one case), so the
  // player does not die midway.
  damage->maxHealth = 1e6f;
  damage->currentHealth = 1e6f;
  struct Case {
    MessageArg arg;
    int lo, hi;
  };
  // The bounds lie 5 below and 4 above the amount: 20 gives 15 to 24, and 7.5 gives 2 to 11 once
  // cut to whole numbers.
  std::vector<Case> cases = {{MessageArg(20), 15, 24}, {DamageArg({20.0f, {}}), 15, 24}, {MessageArg(7.5f), 2, 11}};
  for (auto& c : cases) {
    int seenLo = 1000, seenHi = -1000;
    // Both ends are compared exactly, so there must be enough hits to draw each of them at least
    // once.
    for (int i = 0; i < 400; ++i) {
      float before = damage->currentHealth;
      player->SendMessage("Damage", c.arg);
      int taken = static_cast<int>(before - damage->currentHealth);
      seenLo = std::min(seenLo, taken);
      seenHi = std::max(seenHi, taken);
    }
    EXPECT_EQ(seenLo, c.lo);
    EXPECT_EQ(seenHi, c.hi);
  }
}

TEST_F(FpsTest, PlayerHitFlashesCallsAfterHitHookAndDelaysPainSound) {
  // With a single entry in the list, whichever sound is picked is the one the hook below looks
  // for.
  damage->painSounds = {"pain"};
  std::vector<float> delays;
  FpsHooks::Get().playSound = [&](const SoundClip& clip, float delay) {
    if (clip == "pain") delays.push_back(delay);
  };
  std::vector<float> healthSeen;
  damage->onAfterHit = [&](float h) { healthSeen.push_back(h); };

  player->SendMessage("Damage", 20);
  player->SendMessage("Damage", DamageArg({20.0f, {}}));
  EXPECT_EQ(delays, (std::vector<float>{0.3f, 0.4f}));
  ASSERT_EQ(healthSeen.size(), 2u);
  EXPECT_EQ(healthSeen[1], damage->currentHealth);
  EXPECT_EQ(damage->damageFlash(), 1.0f);
  EXPECT_GT(damage->headShake(), 0.0f);
  tw.StepSeconds(1.0f);
  EXPECT_EQ(damage->damageFlash(), 0.0f);

  damage->SetEnabled(false);
  float h = damage->currentHealth;
  player->SendMessage("Damage", 20);
  EXPECT_EQ(damage->currentHealth, h) << "a disabled handler ignores hits";
}

TEST_F(FpsTest, PlayerDeathRaisesEventOnceAndRevivalRestores) {
  int died = 0;
  // The handler refers to a local of this test; the fixture's TearDown clears the static event
  // before another test can raise it.
  PlayerDamageHandler::PlayerDied.Add([&] { ++died; });
  inventory->TryGiveUnitBank(gunA, 5, 2);
  handler->SetWeapon(1);
  input->held.fire = true;

  // These are more hits than death needs, so the later ones reach a player who is already dead and
  // must not raise the event again.
  for (int i = 0; i < 20; ++i) player->SendMessage("Damage", 30);
  EXPECT_EQ(died, 1);
  EXPECT_TRUE(events->isDead());
  EXPECT_EQ(events->Health(), 0.0f);
  tw.StepFrames(2);
  EXPECT_EQ(shooterA->shotsFired(), 0) << "no gameplay input while dead";
  EXPECT_FALSE(inventory->enabled());

  damage->Revive();
  EXPECT_EQ(events->Health(), events->MaxHealth());
  EXPECT_FALSE(events->isDead());
  EXPECT_TRUE(inventory->enabled());
  tw.StepFrames(2);
  // Fire has been held since before the death, so the shot needs no new press.
  EXPECT_EQ(shooterA->shotsFired(), 1) << "input is back";

  for (int i = 0; i < 20; ++i) player->SendMessage("Damage", 30);
  EXPECT_EQ(died, 2) << "a second death is a second event";
}

TEST_F(FpsTest, GenericHandlerSendsDieOnceAndDeactivates) {
  auto* box = tw.Make("box");
  auto* probe = box->AddComponent<DieProbe>();
  auto* h = box->AddComponent<DamageHandler>();
  h->maxHealth = 50;
  h->currentHealth = 50;

  box->SendMessage("Damage", 20);
  EXPECT_EQ(h->currentHealth, 30.0f) << "the generic handler takes the amount as it is";
  box->SendMessage("Damage", DamageArg({30.0f, {}}));
  EXPECT_EQ(probe->dies, 1);
  EXPECT_FALSE(box->activeSelf());
  // Damage is called directly because the box is inactive by now; a hit at zero health must not
  // send "Die" again.
  h->Damage(10);
  EXPECT_EQ(probe->dies, 1);

  h->currentHealth = h->maxHealth;
  box->SetActive(true);
  box->SendMessage("Damage", 10);
  EXPECT_EQ(h->currentHealth, 40.0f) << "back in play once health is restored";
}

}  // namespace
