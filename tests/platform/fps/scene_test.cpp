// A small headless level: the player walks into a wall and stops, shoots a box
// until it breaks, reloads, and dies to repeated hits.
#include "fps_fixture.h"
#include "platform/engine/physics/physics.h"

using namespace fpstest;

namespace {

// A bullet as a game would write one: flies after its launch message, one ray
// cast per frame, damages what it strikes and leaves the surface effect.
struct TestBullet : Component {
  float speed = 200;
  int damageAmount = 20;
  bool canMove = false;
  void OnMessage(std::string_view m, const MessageArg&) override {
    if (m == "OnMessage_CanFire") canMove = true;
  }
  void Update() override {
    if (!canMove) return;
    float step = speed * Time::deltaTime;
    RaycastHit hit;
    if (Physics::Raycast(transform()->position(), transform()->forward(), hit, step)) {
      canMove = false;
      SurfaceEffects::Get().SpawnHitEffect("BulletImpact", hit.point, hit.normal, hit.collider->gameObject());
      hit.collider->gameObject()->SendMessage("Damage", damageAmount);
      FpsDespawn(gameObject());
      return;
    }
    transform()->SetPosition(transform()->position() + transform()->forward() * step);
  }
};

struct Breakable : Component {
  int dies = 0;
  void OnMessage(std::string_view m, const MessageArg&) override { dies += m == "Die"; }
};

class FpsSceneTest : public FpsTest {
 public:
  void SetUp() override {
    FpsTest::SetUp();
    realBullet = Templates::Register("sceneBullet", [](GameObject& root) { root.AddComponent<TestBullet>(); });
    shooterA->projectileTemplate = realBullet;
    player->transform()->SetPosition({0, 1, 0});
    auto* cc = player->AddComponent<CharacterController>();
    cc->radius = 0.4f;
    cc->height = 2;
    controller = player->AddComponent<PlayerController>();

    auto* floor = tw.Make("floor");
    floor->AddComponent<BoxCollider>(Vector3(40, 1, 40), Vector3(0, -0.5f, 0));
    auto* wall = tw.Make("wall");
    wall->transform()->SetPosition({0, 2, 6});
    wall->AddComponent<BoxCollider>(Vector3(20, 4, 1));
    box = tw.Make("box");
    box->transform()->SetPosition({3, 0.5f, 0});
    box->AddComponent<BoxCollider>(Vector3(1, 1, 1));
    breakable = box->AddComponent<Breakable>();
    auto* h = box->AddComponent<DamageHandler>();
    h->maxHealth = h->currentHealth = 50;

    hitEffect = Templates::Register("sceneSpark", nullptr);
    SurfaceEffects::Get().Register("BulletImpact", hitEffect);
  }
  const Template* realBullet = nullptr;
  const Template* hitEffect = nullptr;
  PlayerController* controller = nullptr;
  GameObject* box = nullptr;
  Breakable* breakable = nullptr;
};

TEST_F(FpsSceneTest, WalkIntoWallShootBoxReloadAndDie) {
  // Walk: lands on the floor and stops at the wall's face (z 5.5 minus the radius).
  input->held.move = {0, 1};
  tw.StepSeconds(3.0f);
  Vector3 p = player->transform()->position();
  EXPECT_TRUE(controller->isGrounded());
  EXPECT_NEAR(p.y, 1.0f, 0.1f);
  EXPECT_GT(p.z, 4.8f) << "walked up to the wall";
  EXPECT_LT(p.z, 5.15f) << "and stopped at it";
  EXPECT_NEAR(p.x, 0.0f, 0.05f);
  input->held.move = {};

  // Shoot the box: three bullets of 20 break its 50 health.
  inventory->TryGiveUnitBank(gunA, 5, 2);
  inventory->TryGiveUnits(ammoA, 30);
  ASSERT_TRUE(events->NextWeapon());
  int effects = 0;
  FpsHooks::Get().spawn = [&](const Template* t, Vector3 pos, Quaternion rot, Transform* parent) {
    effects += t == hitEffect;
    return Instantiate(t, pos, rot, parent);
  };
  input->held.fire = true;
  ASSERT_TRUE(tw.StepUntil(
      [&] {
        controller->LookAt(box->transform()->position());
        return breakable->dies > 0;
      },
      3.0f));
  input->held.fire = false;
  EXPECT_EQ(breakable->dies, 1);
  EXPECT_FALSE(box->activeSelf()) << "a broken box leaves the scene";
  EXPECT_EQ(effects, 3);
  EXPECT_EQ(events->CurrentWeaponAmmoCount(), 2);

  // Reload through the input: the clip length later the magazine is full again.
  FpsInputState press;
  press.reload = true;
  input->Inject(press);
  tw.StepSeconds(1.1f);
  EXPECT_EQ(events->CurrentWeaponAmmoCount(), 30);
  EXPECT_EQ(events->CurrentWeaponClipCount(), 2);

  // Repeated hits kill the player once; a dead player neither walks nor fires.
  int died = 0;
  PlayerDamageHandler::PlayerDied.Add([&] { ++died; });
  input->held.move = {0, -1};
  input->held.fire = true;
  for (int i = 0; i < 8; ++i) {
    player->SendMessage("Damage", 25);
    tw.StepSeconds(0.25f);
  }
  EXPECT_EQ(died, 1);
  EXPECT_TRUE(events->isDead());
  int shots = shooterA->shotsFired();
  Vector3 at = player->transform()->position();
  tw.StepSeconds(0.5f);
  EXPECT_EQ(shooterA->shotsFired(), shots);
  EXPECT_NEAR(Vector3::Distance(player->transform()->position(), at), 0.0f, 1e-3f);
}

}  // namespace
