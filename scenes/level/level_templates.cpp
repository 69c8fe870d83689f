#include "scenes/level/level_templates.h"

#include "game/combat/broken_crate_pieces.h"
#include "game/combat/crate_damage_handle.h"
#include "game/combat/new_crate_get_bullet.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/render/mesh_renderer.h"
#include "scenes/art/chip_burst.h"
#include "scenes/level/level_look.h"

using namespace bb;

namespace {
// The pivot is the crate's centre: placed on a crate node (half its height
// above the floor) the crate stands on the floor.
void BuildCrate(GameObject& root) {
  root.AddComponent<BoxCollider>(Vector3(1, 1, 1));
  auto* body = GameObject::Create("body", root.transform());
  body->AddComponent<MeshRenderer>(PrimitiveType::Box, Color::white(), kCrateMaterial);
  auto* h = root.AddComponent<CrateDamageHandle>();
  h->deathSpawnObjects.push_back(Templates::Find(kCrateBrokenTemplate));
  h->deathSounds.push_back(AudioSynth::CrateBreak());
  h->damageSounds.push_back(AudioSynth::Hit());
}

void BuildAmmoCrate(GameObject& root) {
  BuildCrate(root);
  // The ammunition mark: a yellow plate on top, shown once the crate is hit.
  auto* mark = GameObject::Create("BulletSprite", root.transform());
  mark->transform()->SetLocalPosition({0, 0.55f, 0});
  mark->transform()->SetLocalScale({0.6f, 0.1f, 0.6f});
  mark->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{1, 0.85f, 0.1f, 1}, "Unlit");
  root.AddComponent<NewCrateGetBullet>()->BulletSprite = mark;
}

// Spawned where the crate's centre was: the pieces lie on the floor half a metre below.
void BuildBrokenPieces(GameObject& root) {
  const Vector3 offsets[] = {
      {-0.3f, -0.42f, -0.2f}, {0.25f, -0.42f, 0.3f}, {0.1f, -0.42f, -0.35f}, {-0.2f, -0.42f, 0.25f}};
  for (Vector3 o : offsets) {
    auto* piece = GameObject::Create("piece", root.transform());
    piece->transform()->SetLocalPosition(o);
    piece->transform()->SetLocalScale({0.4f, 0.15f, 0.2f});
    piece->AddComponent<MeshRenderer>(PrimitiveType::Box, Color::white(), kCrateMaterial);
  }
  // Splinters thrown out of the break that fall and shrink away, with a puff of wood dust.
  BuildChipBurst(root, Color{0.62f, 0.46f, 0.28f, 1}, 0.45f);
  root.GetComponent<ChipBurst>()->seconds = 0.9f;
  root.AddComponent<BrokenCratePieces>();
}
}  // namespace

void RegisterLevelTemplates() {
  RegisterSharedLevelMaterials();
  if (Templates::Find(kCrateNullTemplate)) return;
  Templates::Register(kCrateBrokenTemplate, BuildBrokenPieces);
  Templates::Register(kCrateNullTemplate, BuildCrate);
  Templates::Register(kCrateGetBulletTemplate, BuildAmmoCrate);
}
