#pragma once
// A test world for combat: the combat layers, a pool manager, the framework
// hooks the game installs, and helpers for walls and targets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/combat/combat_layers.h"
#include "game/combat/player_weapon_hooks.h"
#include "game/state/my_data.h"
#include "game/util/my_pool_manager.h"
#include "platform/engine/physics/physics.h"
#include "support/test_world.h"

namespace damage_test {

// Records the named messages its object receives.
struct MessageLog : bb::Component {
  std::vector<std::string> seen;
  void OnMessage(std::string_view m, const bb::MessageArg&) override { seen.emplace_back(m); }
  int Count(std::string_view m) const {
    int n = 0;
    for (auto& s : seen) n += s == m;
    return n;
  }
};

class CombatFixture : public ::testing::Test {
 protected:
  CombatFixture() {
    CombatLayers::Ensure();
    MyData::hasFirstBlood = false;
    MyData::hasFindPlayer = false;
    tw.Make("MyPoolManager")->AddComponent<MyPoolManager>();
    InstallPlayerWeaponHooks();
  }
  bb::GameObject* Box(const char* name, bb::Vector3 pos, bb::Vector3 size, int layer = 0) {
    auto* go = tw.Make(name);
    go->layer = layer;
    go->transform()->SetPosition(pos);
    go->AddComponent<bb::BoxCollider>(size);
    return go;
  }
  bb::TestWorld tw;
};

}  // namespace damage_test
