/*
 * Fires Tovo_AIShooter in a test world and inspects the projectiles and the muzzle flash it makes,
 * then checks which parts Tovo_SkeletonControl shows for each skeleton type. Make builds a shooter
 * with its spawn point two levels down, with or without a pool manager, and gives it probe
 * templates in place of real shots. SourceProbe records the SetSource message and also serves as
 * the marker by which Shots() finds projectiles. The skeleton test does without the fixture and
 * goes through the global MyData::CurrentSkeletonType, which the control reads when its object is
 * enabled.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/combat/muzzle_flash_blink.h"
#include "game/combat/tovo_ai_shooter.h"
#include "game/combat/tovo_skeleton_control.h"
#include "game/util/tovo_pool_manager.h"
#include "support/test_world.h"

using namespace bb;

namespace {

// A projectile that remembers who fired it.
struct SourceProbe : Component {
  Ref<Transform> source;
  int sources = 0;
  // Counting the messages as well as keeping the last source exposes a shot that was told its
  // source twice.
  void OnMessage(std::string_view m, const MessageArg& a) override {
    if (m != "SetSource") return;
    source = ArgTransform(a);
    ++sources;
  }
};

const Template* ProbeShot() {
  // The template registry outlives a single test, so a template that an earlier test registered is
  // looked up and used again.
  if (const Template* t = Templates::Find("aiShooterProbeShot")) return t;
  return Templates::Register("aiShooterProbeShot", [](GameObject& g) { g.AddComponent<SourceProbe>(); });
}
const Template* Flash() {
  if (const Template* t = Templates::Find("aiShooterProbeFlash")) return t;
  return Templates::Register("aiShooterProbeFlash", [](GameObject& g) {
    // The light is a child so that the blinker can switch it off while the flash object itself
    // stays active.
    auto* light = GameObject::Create("light", g.transform());
    g.AddComponent<MuzzleFlashBlink>()->flashVisual = light;
  });
}

class AIShooterTest : public ::testing::Test {
 protected:
  // Overwrites shooter and spawn, so a test that calls it twice must first destroy what the
  // earlier call built.
  void Make(bool pool) {
    if (pool) tw.Make("Tovo_PoolManager")->AddComponent<Tovo_PoolManager>();
    auto* go = tw.Make("spider");
    // Moved off the origin and turned by 90 degrees, so that mixing up local and world directions
    // would show in the results.
    go->transform()->SetPositionAndRotation({1, 0, 2}, Quaternion::Euler(0, 90, 0));
    auto* holder = GameObject::Create("gunHolder", go->transform());
    holder->transform()->SetLocalPosition({0, 0.5f, 0.5f});
    spawn = GameObject::Create("spawnPoint", holder->transform())->transform();
    spawn->SetLocalPosition({0, 0, 0.3f});
    spawn->SetLocalRotation(Quaternion::Euler(30, 0, 0));  // the shooter turns it back to its own
    shooter = go->AddComponent<Tovo_AIShooter>();
    shooter->ProjectileTemplate = ProbeShot();
    shooter->MuzzleFlashTemplate = Flash();
    shooter->m_ProjectileSpawnPoint = spawn;
    shooter->m_MuzzlePoint = spawn;
  }
  std::vector<SourceProbe*> Shots() { return FindObjectsOfType<SourceProbe>(); }

  TestWorld tw;
  Transform* spawn = nullptr;
  Tovo_AIShooter* shooter = nullptr;
};

TEST_F(AIShooterTest, FireIgnoresTheRateWhileTryFireKeepsIt) {
  Make(true);
  tw.StepFrames(1);
  shooter->Fire();
  tw.StepSeconds(0.1f);
  shooter->Fire();
  EXPECT_EQ(Shots().size(), 2u);
  // Direct shots also hold back TryFire_b: right after them it is refused and spawns nothing, and
  // 0.35 s later it is allowed again and adds the third shot.
  EXPECT_FALSE(shooter->IsCanFire_b());
  EXPECT_FALSE(shooter->TryFire_b());
  EXPECT_EQ(Shots().size(), 2u);
  tw.StepSeconds(0.35f);
  EXPECT_TRUE(shooter->TryFire_b());
  EXPECT_EQ(Shots().size(), 3u);
}

TEST_F(AIShooterTest, SourceIsTheTransformAboveTheSpawnPointWithOrWithoutPool) {
  for (bool pool : {true, false}) {
    SCOPED_TRACE(pool ? "pooled" : "plain copies");
    Make(pool);
    shooter->Fire();
    auto shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->sources, 1);
    // The source is the gun holder, one level above the spawn point, and not the spider at the
    // root.
    EXPECT_EQ(shots[0]->source.get(), spawn->parent());
    if (pool) {
      EXPECT_EQ(shots[0]->transform()->parent(), spawn);
    }
    // Pooled shots are children of the spawn point, so they go before the shooter; destroying it
    // first would leave dangling pointers in the list. The pool manager goes last, or the plain
    // round would still find one.
    for (auto* s : shots) DestroyImmediate(s->gameObject());
    DestroyImmediate(shooter->gameObject());
    if (auto* pm = Tovo_PoolManager::Instance()) DestroyImmediate(pm->gameObject());
  }
}

TEST_F(AIShooterTest, ZeroSpreadKeepsTheHeadingButRolls) {
  Make(true);
  shooter->ProjectileSpread = 0;
  shooter->ProjectileCount = 12;
  shooter->Fire();
  auto shots = Shots();
  ASSERT_EQ(shots.size(), 12u);
  // The spawn point was built with a pitch of 30 degrees, so matching the shooter's heading shows
  // that firing straightened it.
  EXPECT_LT(Vector3::Angle(spawn->forward(), shooter->transform()->forward()), 0.01f);
  int rolled = 0;
  for (auto* s : shots) {
    EXPECT_LT(Vector3::Angle(s->transform()->forward(), spawn->forward()), 0.05f);
    // A shot counts as rolled when its up vector is more than one degree off. The roll is random
    // and may come out tiny, so ten of the twelve are enough.
    rolled += Vector3::Angle(s->transform()->up(), spawn->up()) > 1;
  }
  EXPECT_GE(rolled, 10);
}

TEST_F(AIShooterTest, SpreadTurnsWithinItsLimit) {
  Make(true);
  shooter->ProjectileSpread = 5;
  shooter->ProjectileCount = 40;
  shooter->Fire();
  float widest = 0;
  for (auto* s : Shots()) widest = std::max(widest, Vector3::Angle(s->transform()->forward(), spawn->forward()));
  // The extra 0.01 absorbs rounding in the angle. The lower bound shows that the shots really were
  // turned, since zero spread would also pass the upper one.
  EXPECT_LE(widest, 5.01f);
  EXPECT_GT(widest, 1);
}

TEST_F(AIShooterTest, OneFlashNamedAfterTheShooterStaysActiveAndBlinksPerShot) {
  Make(true);
  shooter->Fire();
  shooter->Fire();
  GameObject* flash = shooter->m_MuzzleFlash.get();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->name, "spiderMuzzleFlash");
  EXPECT_EQ(FindObjectsOfType<MuzzleFlashBlink>().size(), 1u);
  // The second shot found the flash made by the first and triggered it again, hence one object
  // with two shots counted.
  EXPECT_EQ(flash->GetComponent<MuzzleFlashBlink>()->shots, 2);
  EXPECT_TRUE(flash->transform()->Find("light")->gameObject()->activeSelf());
  tw.StepSeconds(0.2f);
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_FALSE(flash->transform()->Find("light")->gameObject()->activeSelf());
}

TEST_F(AIShooterTest, NoFlashWithoutTemplate) {
  Make(true);
  shooter->MuzzleFlashTemplate = nullptr;
  shooter->Fire();
  EXPECT_EQ(shooter->m_MuzzleFlash.get(), nullptr);
  EXPECT_EQ(Shots().size(), 1u);
}

TEST(SkeletonControl, EachVariantShowsItsRowOfParts) {
  TestWorld tw;
  using T = MyData::SkeletonType;
  struct Row {
    T type;
    bool dagger, spear, wooden, bronze, helmet;
  };
  const Row rows[] = {
      {T::Skeleton_None, false, false, false, false, false},
      {T::Skeleton_Dagger, true, false, false, false, false},
      {T::Skeleton_Spear, false, true, false, false, false},
      {T::Skeleton_Dagger_WoodenShield, true, false, true, false, false},
      {T::Skeleton_Dagger_BronzeShield, true, false, false, true, false},
      {T::Skeleton_Spear_WoodenShield, false, true, true, false, false},
      {T::Skeleton_Spear_BronzeShield, false, true, false, true, false},
      {T::Skeleton_Dagger_BronzeShield_Helmet, true, false, false, true, true},
      {T::Skeleton_Spear_BronzeShield_Helmet, false, true, false, true, true},
  };
  GameObject* go;
  Tovo_SkeletonControl* ctl;
  {
    BuildScope scope;  // built asleep, as a pooled copy waits
    go = GameObject::Create("skeleton");
    go->SetActive(false);
    ctl = go->AddComponent<Tovo_SkeletonControl>();
    auto part = [&](const char* n) { return GameObject::Create(n, go->transform()); };
    ctl->Dagger = part("Dagger");
    ctl->Spear = part("Spear");
    ctl->WoodenShield = part("WoodenShield");
    ctl->BronzeShield = part("BronzeShield");
    ctl->Helmet = part("Helmet");
  }
  // The rows share one object, so each row also has to hide parts that the previous row had shown,
  // such as the dagger when the spear row follows.
  for (const Row& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.type));
    MyData::CurrentSkeletonType = r.type;
    go->SetActive(true);  // applied at every enable
    EXPECT_EQ(ctl->Dagger->activeSelf(), r.dagger);
    EXPECT_EQ(ctl->Spear->activeSelf(), r.spear);
    EXPECT_EQ(ctl->WoodenShield->activeSelf(), r.wooden);
    EXPECT_EQ(ctl->BronzeShield->activeSelf(), r.bronze);
    EXPECT_EQ(ctl->Helmet->activeSelf(), r.helmet);
    go->SetActive(false);
  }
  MyData::CurrentSkeletonType = static_cast<T>(42);  // unknown: nothing changes
  go->SetActive(true);
  // The last row left the spear, the bronze shield and the helmet on, so finding the spear and
  // helmet still active shows that the unknown value touched neither.
  EXPECT_TRUE(ctl->Spear->activeSelf());
  EXPECT_TRUE(ctl->Helmet->activeSelf());
  // The type is global and would otherwise carry the unknown value 42 into whatever runs next.
  MyData::CurrentSkeletonType = T::Skeleton_None;
}

}  // namespace
