#include "scenes/level/gun_models.h"

#include <vector>

#include "platform/engine/render/mesh_renderer.h"

using namespace bb;

namespace {
struct Part {
  const char* name;
  PrimitiveType shape;
  Vector3 position;
  Vector3 scale;
  Color color;
};

const Color kSteel{0.25f, 0.26f, 0.28f, 1};
const Color kBlack{0.1f, 0.1f, 0.11f, 1};
const Color kWood{0.5f, 0.32f, 0.16f, 1};
const Color kTan{0.72f, 0.62f, 0.42f, 1};
const Color kOlive{0.33f, 0.38f, 0.24f, 1};
const Color kChrome{0.75f, 0.76f, 0.78f, 1};

// Barrels are cylinders along z: their length is the y scale, turned by the model.
std::vector<Part> PartsOf(Weapons gun) {
  switch (gun) {
    case Weapons::Deagle:
      return {{"slide", PrimitiveType::Box, {0, 0.05f, 0.05f}, {0.05f, 0.06f, 0.26f}, kChrome},
              {"grip", PrimitiveType::Box, {0, -0.05f, -0.05f}, {0.045f, 0.14f, 0.06f}, kBlack}};
    case Weapons::AK47:
      return {{"body", PrimitiveType::Box, {0, 0, 0}, {0.06f, 0.09f, 0.4f}, kSteel},
              {"stock", PrimitiveType::Box, {0, -0.02f, -0.32f}, {0.05f, 0.08f, 0.24f}, kWood},
              {"barrel", PrimitiveType::Cylinder, {0, 0.02f, 0.34f}, {0.025f, 0.14f, 0.025f}, kBlack},
              {"magazine", PrimitiveType::Box, {0, -0.12f, 0.06f}, {0.04f, 0.16f, 0.07f}, kSteel}};
    case Weapons::M4A1:
      return {{"body", PrimitiveType::Box, {0, 0, 0}, {0.06f, 0.09f, 0.38f}, kBlack},
              {"stock", PrimitiveType::Box, {0, -0.01f, -0.3f}, {0.05f, 0.07f, 0.2f}, kBlack},
              {"barrel", PrimitiveType::Cylinder, {0, 0.02f, 0.33f}, {0.022f, 0.14f, 0.022f}, kSteel},
              {"magazine", PrimitiveType::Box, {0, -0.11f, 0.04f}, {0.04f, 0.14f, 0.06f}, kSteel},
              {"sight", PrimitiveType::Box, {0, 0.07f, 0}, {0.03f, 0.04f, 0.12f}, kBlack}};
    case Weapons::MAC10:
      return {{"body", PrimitiveType::Box, {0, 0, 0}, {0.06f, 0.1f, 0.22f}, kBlack},
              {"barrel", PrimitiveType::Cylinder, {0, 0.02f, 0.15f}, {0.02f, 0.05f, 0.02f}, kSteel},
              {"magazine", PrimitiveType::Box, {0, -0.13f, -0.03f}, {0.04f, 0.16f, 0.05f}, kSteel}};
    case Weapons::P90:
      return {{"body", PrimitiveType::Box, {0, 0, 0}, {0.07f, 0.12f, 0.42f}, kTan},
              {"magazine", PrimitiveType::Box, {0, 0.08f, 0.04f}, {0.05f, 0.03f, 0.26f}, kBlack},
              {"barrel", PrimitiveType::Cylinder, {0, 0.01f, 0.25f}, {0.02f, 0.05f, 0.02f}, kBlack}};
    case Weapons::AUG:
      return {{"body", PrimitiveType::Box, {0, 0, -0.05f}, {0.07f, 0.11f, 0.44f}, kOlive},
              {"scope", PrimitiveType::Cylinder, {0, 0.1f, 0.02f}, {0.04f, 0.08f, 0.04f}, kBlack},
              {"barrel", PrimitiveType::Cylinder, {0, 0.02f, 0.28f}, {0.022f, 0.12f, 0.022f}, kSteel}};
    case Weapons::M95:
      return {{"body", PrimitiveType::Box, {0, 0, -0.1f}, {0.07f, 0.1f, 0.5f}, kBlack},
              {"barrel", PrimitiveType::Cylinder, {0, 0.02f, 0.4f}, {0.03f, 0.26f, 0.03f}, kSteel},
              {"scope", PrimitiveType::Cylinder, {0, 0.11f, -0.05f}, {0.05f, 0.14f, 0.05f}, kBlack},
              {"bipod", PrimitiveType::Box, {0, -0.1f, 0.25f}, {0.12f, 0.12f, 0.02f}, kSteel}};
    case Weapons::Pistol:
      return {{"slide", PrimitiveType::Box, {0, 0.04f, 0.03f}, {0.04f, 0.05f, 0.2f}, kBlack},
              {"grip", PrimitiveType::Box, {0, -0.05f, -0.04f}, {0.04f, 0.12f, 0.05f}, kBlack}};
    case Weapons::Revolver:
      return {{"frame", PrimitiveType::Box, {0, 0.03f, 0}, {0.045f, 0.07f, 0.12f}, kChrome},
              {"cylinder", PrimitiveType::Cylinder, {0, 0.03f, 0.01f}, {0.07f, 0.04f, 0.07f}, kSteel},
              {"barrel", PrimitiveType::Cylinder, {0, 0.05f, 0.14f}, {0.025f, 0.09f, 0.025f}, kChrome},
              {"grip", PrimitiveType::Box, {0, -0.06f, -0.06f}, {0.04f, 0.12f, 0.05f}, kWood}};
    case Weapons::Machinegun:
      return {{"body", PrimitiveType::Box, {0, 0, 0}, {0.09f, 0.12f, 0.46f}, kOlive},
              {"barrel", PrimitiveType::Cylinder, {0, 0.02f, 0.38f}, {0.035f, 0.18f, 0.035f}, kSteel},
              {"drum", PrimitiveType::Cylinder, {0, -0.12f, 0.02f}, {0.14f, 0.05f, 0.14f}, kBlack},
              {"stock", PrimitiveType::Box, {0, -0.02f, -0.32f}, {0.06f, 0.09f, 0.2f}, kOlive}};
    case Weapons::AssaultRifle:
      return {{"body", PrimitiveType::Box, {0, 0, 0}, {0.065f, 0.1f, 0.4f}, kTan},
              {"stock", PrimitiveType::Box, {0, -0.01f, -0.3f}, {0.05f, 0.08f, 0.2f}, kBlack},
              {"barrel", PrimitiveType::Cylinder, {0, 0.02f, 0.33f}, {0.022f, 0.13f, 0.022f}, kBlack},
              {"magazine", PrimitiveType::Box, {0, -0.12f, 0.05f}, {0.04f, 0.15f, 0.06f}, kBlack}};
    case Weapons::Shotgun:
      return {{"body", PrimitiveType::Box, {0, 0, -0.08f}, {0.06f, 0.08f, 0.3f}, kSteel},
              {"stock", PrimitiveType::Box, {0, -0.03f, -0.34f}, {0.05f, 0.09f, 0.24f}, kWood},
              {"barrel", PrimitiveType::Cylinder, {0, 0.02f, 0.26f}, {0.035f, 0.2f, 0.035f}, kBlack},
              {"pump", PrimitiveType::Box, {0, -0.03f, 0.2f}, {0.06f, 0.05f, 0.12f}, kWood}};
    default:
      return {};
  }
}
}  // namespace

GameObject* BuildGunModel(Weapons gun, const std::string& name, Transform* parent) {
  std::vector<Part> parts = PartsOf(gun);
  if (parts.empty()) return nullptr;
  GameObject* root = GameObject::Create(name, parent);
  for (const Part& p : parts) {
    GameObject* go = GameObject::Create(p.name, root->transform());
    go->transform()->SetLocalPosition(p.position);
    if (p.shape == PrimitiveType::Cylinder) go->transform()->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    go->transform()->SetLocalScale(p.scale);
    go->AddComponent<MeshRenderer>(p.shape, p.color);
  }
  return root;
}
