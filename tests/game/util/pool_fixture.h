#pragma once
// A test world with a pool manager object and a few counting templates.
#include <gtest/gtest.h>

#include "game/util/my_pool_manager.h"
#include "game/util/tovo_pool_manager.h"
#include "support/test_world.h"

// Remembers where its object stood when it was enabled.
struct EnableProbe : bb::Component {
  int enables = 0;
  bb::Vector3 enabledAt;
  void OnEnable() override {
    ++enables;
    enabledAt = transform()->position();
  }
};

inline const bb::Template* TestTemplate(const std::string& name) {
  if (const bb::Template* t = bb::Templates::Find(name)) return t;
  return bb::Templates::Register(name, [](bb::GameObject& root) { root.AddComponent<EnableProbe>(); });
}

class PoolTest : public ::testing::Test {
 protected:
  MyPoolManager* MakeMyPool() {
    auto* go = tw.Make("MyPoolManager");
    return go->AddComponent<MyPoolManager>();
  }
  Tovo_PoolManager* MakeTovoPool() {
    auto* go = tw.Make("Tovo_PoolManager");
    return go->AddComponent<Tovo_PoolManager>();
  }

  bb::TestWorld tw;
  const bb::Template* bullet = TestTemplate("playerBullet");
  const bb::Template* crate = TestTemplate("crateNullTemplate");
  const bb::Template* shell = TestTemplate("shell");
};
