/*
 * Assembles a first-person rig by hand and checks what drawing a gun changes: the reload pause,
 * the point shots aim at, the place they leave from, and the sounds that clip events start.
 * MakeGun only puts the parts together; the tests that use it then call SetWeapon(1), and the
 * gun's effects are measured from there. Each check of targetPoint follows a call to FireRotation,
 * which works the point out anew. The aim hooks and the sound volume are shared state outside the
 * rig, so putting the gun away has to empty the hooks, and the sound test sets the volume back.
 */
#include <gtest/gtest.h>

#include "game/combat/tovo_fire_aim.h"
#include "game/combat/tovo_set_reload_time.h"
#include "game/combat/tovo_weapon_sound.h"
#include "game/util/my_pool_manager.h"
#include "game/util/sound_manager.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/physics/physics.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_handler.h"
#include "platform/fps/weapon_reloader.h"
#include "platform/fps/weapon_shooter.h"
#include "support/test_world.h"

using namespace bb;

namespace {

// player (handler) / camera / gun (weapon, shooter, reloader, the game's parts) / muzzle
struct Gun {
  WeaponHandler* handler = nullptr;
  Transform* camera = nullptr;
  GameObject* gun = nullptr;
  Transform* muzzle = nullptr;
};

// The BuildScope lasts until the return, so the reload clip and the range are already set when it
// ends. A TestWorld must exist before the call, because the objects are created straight into the
// current scene.
Gun MakeGun(float reloadClipSeconds) {
  Gun g;
  BuildScope scope;
  auto* player = GameObject::Create("player");
  g.handler = player->AddComponent<WeaponHandler>();
  g.camera = GameObject::Create("camera", player->transform())->transform();
  g.camera->SetLocalPosition({0, 1.6f, 0});
  g.gun = GameObject::Create("Deagle", g.camera);
  g.gun->transform()->SetLocalPosition({0.3f, -0.2f, 0.5f});
  g.muzzle = GameObject::Create("Muzzle", g.gun->transform())->transform();
  // Added to the gun's offset, this puts the muzzle at (0.3, 1.4, 0.8) with the eye at (0, 1.6,
  // 0): ahead of the view and off its axis.
  g.muzzle->SetLocalPosition({0, 0, 0.3f});
  g.gun->AddComponent<Weapon>();
  g.gun->AddComponent<WeaponShooter>();
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Deagle_Reload";
  clip->length = reloadClipSeconds;
  g.gun->AddComponent<WeaponReloader>()->reloadAnimation = clip;
  g.gun->AddComponent<Tovo_SetReloadTime>();
  g.gun->AddComponent<Tovo_FireAim>()->fireRange = 50;
  return g;
}

TEST(WeaponFeel, ReloadPauseIsTheDrawnGunsReloadClip) {
  TestWorld tw;
  Gun g = MakeGun(2.3f);
  // A start value unlike the clip's length, so 2.3 can only come from drawing the gun.
  g.handler->reloadAttackSleepDuration = 0.5f;
  ASSERT_TRUE(g.handler->SetWeapon(1));
  EXPECT_FLOAT_EQ(g.handler->reloadAttackSleepDuration, 2.3f);
}

TEST(WeaponFeel, ShotsAimAtTheViewCentreOrWhatLiesUnderIt) {
  TestWorld tw;
  Gun g = MakeGun(1);
  ASSERT_TRUE(g.handler->SetWeapon(1));
  auto* shooter = g.gun->GetComponent<WeaponShooter>();
  auto* aim = g.gun->GetComponent<Tovo_FireAim>();
  // MakeGun never assigns the spawn point; the gun's own parts have to find the muzzle.
  EXPECT_EQ(shooter->projectileSpawnPoint.get(), g.muzzle);

  // Nothing ahead: the point fireRange straight ahead of the view.
  Quaternion rot = shooter->FireRotation();
  Vector3 expected = g.camera->position() + g.camera->forward() * 50.0f;
  EXPECT_LT(Vector3::Distance(aim->targetPoint, expected), 0.001f);
  Vector3 dir = (expected - shooter->FirePosition()).normalized();
  EXPECT_LT(Vector3::Angle(rot * Vector3::forward(), dir), 0.01f);
  // The muzzle is about 0.36 m off the view axis and the point about 49 m ahead of it, so the shot
  // turns by roughly 0.4 degrees. Parallel fire would give 0.
  EXPECT_GT(Vector3::Angle(rot * Vector3::forward(), g.camera->forward()), 0.1f) << "converges from the muzzle";

  // A wall 20 m ahead: the hit point; beyond the range it is ignored.
  auto* wall = tw.Make("wall");
  wall->transform()->SetPosition({0, 1.6f, 20});
  // The box is 1 m deep around z = 20, so the view ray meets its near face at 19.5.
  wall->AddComponent<BoxCollider>(Vector3(10, 10, 1));
  shooter->FireRotation();
  EXPECT_NEAR(aim->targetPoint.z, 19.5f, 0.01f);
  aim->fireRange = 10;
  shooter->FireRotation();
  EXPECT_NEAR(aim->targetPoint.z, 10, 0.01f);
  // The layer mask decides what the aim sees.
  aim->fireRange = 50;
  // Leaves only layer 5 in the mask. The wall is not on it, so the ray passes through and the
  // point falls back to the full 50 m.
  aim->fireLayerMask = 1 << 5;
  shooter->FireRotation();
  EXPECT_NEAR(aim->targetPoint.z, 50, 0.01f);
}

// Touching a wall the muzzle is inside it: the shot then leaves from the eye,
// straight at the wall, instead of from behind the wall back towards the player.
TEST(WeaponFeel, AShotFromAMuzzleInsideAWallLeavesFromTheEye) {
  TestWorld tw;
  Gun g = MakeGun(1);
  ASSERT_TRUE(g.handler->SetWeapon(1));
  auto* shooter = g.gun->GetComponent<WeaponShooter>();
  EXPECT_LT(Vector3::Distance(shooter->FirePosition(), g.muzzle->position()), 1e-4f) << "open space: the muzzle";
  auto* wall = tw.Make("wall");
  wall->transform()->SetPosition({0, 1.6f, 0.7f});  // the muzzle is 0.8 m ahead of the eye
  // The slab runs from z = 0.6 to 0.8. The view ray hits it at 0.6, so a shot from the muzzle at
  // 0.8 towards that point would fly backwards.
  wall->AddComponent<BoxCollider>(Vector3(10, 10, 0.2f));
  EXPECT_LT(Vector3::Distance(shooter->FirePosition(), g.camera->position()), 1e-4f);
  const Quaternion rot = shooter->FireRotation();
  EXPECT_LT(Vector3::Angle(rot * Vector3::forward(), g.camera->forward()), 0.5f) << "into the wall, not away from it";
}

TEST(WeaponFeel, PuttingTheGunAwayHandsTheAimBack) {
  TestWorld tw;
  Gun g = MakeGun(1);
  ASSERT_TRUE(g.handler->SetWeapon(1));
  EXPECT_TRUE(static_cast<bool>(FpsHooks::Get().aimRotation));
  EXPECT_TRUE(static_cast<bool>(FpsHooks::Get().firePosition));
  // Both hooks must be emptied here, or shots fired without this gun would still be steered by it.
  g.handler->SetWeapon(0);
  EXPECT_FALSE(static_cast<bool>(FpsHooks::Get().aimRotation));
  EXPECT_FALSE(static_cast<bool>(FpsHooks::Get().firePosition));
}

TEST(WeaponFeel, ClipEventsPlayTheirSoundsByOperationName) {
  TestWorld tw;
  auto* pool = tw.Make("MyPoolManager")->AddComponent<MyPoolManager>();
  auto* sm = tw.Make("SoundManager")->AddComponent<SoundManager>();
  sm->audioSourceTemplate = SoundEmitterTemplate();
  SoundManager::soundVolume = 0.7f;
  auto* gun = tw.Make("Deagle")->AddComponent<Tovo_WeaponSound>();
  auto clip = [](const char* n) { return AudioClip::Create(n, std::vector<float>(500, 0.1f), 1000); };
  gun->deagle_clipin = clip("deagle_clipin");
  gun->m95_bulletdrop = clip("m95_bulletdrop");

  // Pooled emitters are children of the pool, and an active one counts as a sound in progress. No
  // frame is stepped in this test, so none can finish before it is counted.
  auto playing = [&] {
    std::vector<AudioSource*> out;
    for (Transform* t : pool->transform()->children())
      if (t->gameObject()->activeSelf()) out.push_back(t->gameObject()->GetComponent<AudioSource>());
    return out;
  };
  gun->gameObject()->SendMessage("Play_Deagel_clipin");  // spelled as the clips call it
  gun->gameObject()->SendMessage("Play_Deagle_clipin");  // no such operation
  gun->gameObject()->SendMessage("Play_AK47_boltpull");  // clip not set: silent
  auto now = playing();
  // One count covers all three messages: the first started a sound, the other two added nothing
  // and did no harm.
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0]->clip, gun->deagle_clipin);
  EXPECT_FLOAT_EQ(now[0]->volume, 0.7f);
  EXPECT_FLOAT_EQ(now[0]->spatialBlend, 0) << "flat";
  gun->Play_M95_bulletdrop();
  EXPECT_EQ(playing().size(), 2u);
  // This operation is spelled Deagle while the clip-in one is Deagel, so the names cannot be
  // brought to one pattern without losing a sound.
  EXPECT_EQ(gun->ClipOf("Play_Deagle_clipout"), &Tovo_WeaponSound::deagle_clipout);
  SoundManager::soundVolume = 1;
}

}  // namespace
