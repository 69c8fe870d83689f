/*
 * Each builder returns the new object, so a test can go on to add a Rigidbody or a TriggerLog, or
 * make the collider a trigger.
 */
#pragma once
// Small scene builders shared by the physics tests.
#include "platform/engine/physics/physics.h"
#include "support/test_world.h"

namespace bb::testing {

// The size is in full edge lengths: a 1 m box at z = 5 has its near face at 4.5.
inline GameObject* MakeBox(const char* name, Vector3 pos, Vector3 size, int layer = 0) {
  GameObject* go = GameObject::Create(name);
  go->layer = layer;
  go->transform()->SetPosition(pos);
  go->AddComponent<BoxCollider>(size);
  return go;
}

inline GameObject* MakeSphere(const char* name, Vector3 pos, float radius) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  go->AddComponent<SphereCollider>(radius);
  return go;
}

// Counts trigger messages reaching its object.
struct TriggerLog : Component {
  int enters = 0, exits = 0;
  // Set by enter and exit alike; null until the first message.
  Collider* lastOther = nullptr;
  void OnTriggerEnter(Collider* other) override {
    ++enters;
    lastOther = other;
  }
  void OnTriggerExit(Collider* other) override {
    ++exits;
    lastOther = other;
  }
};

}  // namespace bb::testing
