#pragma once
// A standard humanoid puppet: eleven jointed body parts (pelvis, spine, head,
// upper and lower arms and legs) on the "Ragdoll" layer, the animated bones
// they follow, and a drawn shape on each part.
#include <array>
#include <string>

#include "platform/engine/render/mesh_renderer.h"
#include "platform/ragdoll/ragdoll_controller.h"

namespace bb {

class HumanoidGait;

enum class HumanoidPart {
  Pelvis,
  Spine,
  Head,
  UpperArmL,
  LowerArmL,
  UpperArmR,
  LowerArmR,
  UpperLegL,
  LowerLegL,
  UpperLegR,
  LowerLegR,
};
inline constexpr int kHumanoidPartCount = 11;
// "Pelvis", "Spine", "Head", "UpperArmL", ...: the part objects' names (bones add "Bone").
const char* HumanoidPartName(HumanoidPart part);

struct HumanoidSettings {
  float height = 1.8f;  // the figure scales with it
  float mass = 40;      // total, shared out by part
  int layer = -1;       // -1: "Ragdoll" when the game defines it, else the object's own layer
  Color color{0.9f, 0.88f, 0.8f};
  std::string material;
  bool visuals = true;  // add a MeshRenderer child to each part
  bool gait = true;     // add a HumanoidGait to the character: a walk cycle by its ground speed
};

struct HumanoidPuppet {
  Ref<RagdollController> controller;  // on "Puppet", the parent of the parts
  Ref<Transform> character;           // the animated object the bones hang under
  std::array<Ref<Transform>, kHumanoidPartCount> bones;
  std::array<Ref<Rigidbody>, kHumanoidPartCount> parts;
  std::array<Ref<MeshRenderer>, kHumanoidPartCount> renderers;
  Ref<HumanoidGait> gait;

  Transform* bone(HumanoidPart p) const { return bones[static_cast<int>(p)].get(); }
  Rigidbody* part(HumanoidPart p) const { return parts[static_cast<int>(p)].get(); }
  MeshRenderer* renderer(HumanoidPart p) const { return renderers[static_cast<int>(p)].get(); }
};

// Builds "Puppet" under `root` and the bones under `character` (created as
// root/"Character" when null), standing on the character's origin, facing its +Z.
// Keep `character` beside "Puppet", not above it: moving the character moves
// the animation the parts follow, moving "Puppet" would drag the bodies along.
HumanoidPuppet BuildHumanoidPuppet(Transform* root, Transform* character = nullptr,
                                   const HumanoidSettings& settings = {});

}  // namespace bb
