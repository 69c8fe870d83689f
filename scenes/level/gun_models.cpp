#include "scenes/level/gun_models.h"

#include "platform/engine/render/mesh_renderer.h"
#include "scenes/art/art_materials.h"
#include "scenes/art/gun_meshes.h"

using namespace bb;

GameObject* BuildGunModel(Weapons gun, const std::string& name, Transform* parent) {
  MeshHandle mesh = GunMesh(gun);
  if (!mesh) return nullptr;
  GameObject* root = GameObject::Create(name, parent);
  // One painted mesh per gun: the offer cards and the hand draw it in one call.
  GameObject* model = GameObject::Create("model", root->transform());
  art::RegisterArtMaterials();
  model->AddComponent<MeshRenderer>(std::move(mesh), Color::white(), art::kGunMaterial);
  return root;
}
