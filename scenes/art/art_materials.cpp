#include "scenes/art/art_materials.h"

#include "platform/engine/render/material.h"

using namespace bb;

namespace art {

void RegisterArtMaterials() {
  MaterialParams bone;
  bone.pattern = SurfacePattern::Plaster;
  bone.seed = 81;
  bone.baseColor = Color::white();
  bone.accentColor = {0.84f, 0.78f, 0.66f, 1};  // stains
  bone.tiling = 0.35f;
  bone.bump = 0.8f;
  bone.roughness = 0.8f;  // matte: no highlight to pay for
  RegisterMaterial(kBoneMaterial, bone);

  MaterialParams gun;
  gun.pattern = SurfacePattern::Plaster;  // worn finish without seams: plates would cut across parts
  gun.seed = 82;
  gun.baseColor = Color::white();
  gun.accentColor = {0.62f, 0.62f, 0.64f, 1};  // rubbed, duller patches
  gun.tiling = 0.25f;
  gun.bump = 0.4f;
  gun.specular = 0.6f;  // the built-in "Metal" highlight
  gun.shininess = 48.0f;
  RegisterMaterial(kGunMaterial, gun);

  MaterialParams wood;
  wood.pattern = SurfacePattern::Planks;
  wood.seed = 83;
  wood.baseColor = Color::white();
  wood.accentColor = {0.5f, 0.42f, 0.34f, 1};
  wood.tiling = 1.0f;
  wood.bump = 1.0f;
  RegisterMaterial(kWoodMaterial, wood);
}

}  // namespace art
