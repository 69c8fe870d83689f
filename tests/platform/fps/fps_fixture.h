/*
 * Builds a fresh player for each test and records what its projectiles are told. SetUp first
 * resets static state, then makes the item types and assembles the player, with AddGun making each
 * gun. The guns share one projectile template, whose MessageLog component writes to static storage
 * that Count and the tests read. The object pointers are null until SetUp has run, so a derived
 * fixture must call it before using them.
 */
#pragma once
// A player with two guns for the framework's tests: the player object carries
// input, inventory, weapon handler, damage handler and event handler; guns sit
// two levels below it (player/camera/gun) with a "muzzle" child.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fps/fps.h"
#include "support/test_world.h"

namespace fpstest {
using namespace bb;

// Records the named messages a projectile receives, in order.
struct MessageLog : Component {
  // The log is static because shooters create the projectiles, so a test holds no pointer to them.
  // All projectiles share it, and SetUp empties it for each test.
  static inline std::vector<std::string> messages;
  static inline Transform* lastSource = nullptr;
  static inline Vector3 scaleAtLaunch;
  void OnMessage(std::string_view m, const MessageArg& arg) override {
    messages.emplace_back(m);
    if (m == "SetSource") lastSource = ArgTransform(arg);
    // The scale is copied when the launch message arrives, so later changes to the projectile do
    // not affect it.
    if (m == "OnMessage_CanFire") scaleAtLaunch = transform()->localScale();
  }
};

class FpsTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The pause flag is static too, and a test may leave it set.
    Gameplay::isPaused = false;
    PlayerDamageHandler::PlayerDied.Clear();
    MessageLog::messages.clear();
    MessageLog::lastSource = nullptr;
    bullet = Templates::Register("testBullet", [](GameObject& root) { root.AddComponent<MessageLog>(); });
    ammoA = std::make_shared<UnitType>(UnitType{"ammoA"});
    ammoB = std::make_shared<UnitType>(UnitType{"ammoB"});
    // The number is the magazine's capacity. gunB and gunC draw on the same ammunition.
    gunA = std::make_shared<UnitBankType>(UnitBankType{"gunA", 30, ammoA});
    gunB = std::make_shared<UnitBankType>(UnitBankType{"gunB", 5, ammoB});
    gunC = std::make_shared<UnitBankType>(UnitBankType{"gunC", 6, ammoB});
    {
      BuildScope scope;
      player = GameObject::Create("player");
      input = player->AddComponent<PlayerInput>();
      inventory = player->AddComponent<Inventory>();
      damage = player->AddComponent<PlayerDamageHandler>();
      events = player->AddComponent<PlayerEventHandler>();
      auto* camera = GameObject::Create("camera", player->transform());
      camera->transform()->SetLocalPosition({0, 1.6f, 0});
      // Tests must pass the same type and id to the inventory, here gunA with 2, to own this gun.
      shooterA = AddGun(camera->transform(), "gunA", gunA, 2);
      AddGun(camera->transform(), "gunB", gunB, 7);
      AddGun(camera->transform(), "gunC", gunC, 12);
      // The handler is added last, when the three guns already exist below the player.
      handler = player->AddComponent<WeaponHandler>();
    }
  }
  void TearDown() override { PlayerDamageHandler::PlayerDied.Clear(); }

  WeaponShooter* AddGun(Transform* parent, const char* name, UnitBankTypePtr type, int id) {
    auto* gun = GameObject::Create(name, parent);
    auto* w = gun->AddComponent<Weapon>();
    w->itemType = std::move(type);
    w->itemId = id;
    auto* s = gun->AddComponent<WeaponShooter>();
    s->projectileTemplate = bullet;
    // This is the time in seconds between shots, so a held trigger fires a single round in the
    // first few frames.
    s->projectileFiringRate = 0.25f;
    auto* r = gun->AddComponent<WeaponReloader>();
    r->reloadDuration = 1.0f;
    auto* muzzle = GameObject::Create("Muzzle", gun->transform());
    muzzle->transform()->SetLocalPosition({0, 0, 0.8f});
    return s;
  }

  int Count(const std::string& m) const {
    int n = 0;
    for (auto& s : MessageLog::messages) n += s == m;
    return n;
  }

  TestWorld tw;
  const Template* bullet = nullptr;
  UnitTypePtr ammoA, ammoB;
  UnitBankTypePtr gunA, gunB, gunC;
  GameObject* player = nullptr;
  PlayerInput* input = nullptr;
  Inventory* inventory = nullptr;
  PlayerDamageHandler* damage = nullptr;
  PlayerEventHandler* events = nullptr;
  WeaponHandler* handler = nullptr;
  WeaponShooter* shooterA = nullptr;
};

}  // namespace fpstest
