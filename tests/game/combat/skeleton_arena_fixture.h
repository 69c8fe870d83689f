#pragma once
// An open floor with a navigation mesh, two cover points and the player far out of sight, with
// the combat templates registered: room for a skeleton to stand, run and fall.
#include "damage_fixture.h"
#include "game/combat/combat_layers.h"
#include "platform/engine/nav/nav_mesh.h"
#include "platform/fps/player_damage_handler.h"
#include "scenes/combat/combat_templates.h"

namespace damage_test {

class SkeletonArena : public CombatFixture {
 protected:
  SkeletonArena() {
    RegisterCombatTemplates();
    auto* floor = Box("floor", {0, -0.5f, 0}, {60, 1, 60});
    floor->GetComponent<bb::BoxCollider>()->navStatic = true;
    auto* root = tw.Make("coverRoot");
    root->tag = "CoverNodeRoot";
    for (bb::Vector3 p : {bb::Vector3{-12, 0, 0}, bb::Vector3{12, 0, 0}}) {
      auto* n = tw.Make("cover", root->transform());
      n->transform()->SetPosition(p);
    }
    bb::NavMesh::Build();
    player = tw.Make("player");
    player->tag = "Player";
    player->layer = CombatLayers::LocalPlayer;
    player->transform()->SetPosition({0, 0, 45});  // out of sight range
    player->AddComponent<bb::CapsuleCollider>(0.4f, 1.8f, 1, bb::Vector3{0, 0.9f, 0});
    player->AddComponent<bb::PlayerDamageHandler>();
    tw.Make("camera", player->transform())->transform()->SetLocalPosition({0, 1.6f, 0});
  }
  bb::GameObject* player = nullptr;
};

}  // namespace damage_test
