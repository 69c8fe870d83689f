/*
 * Builds a skeleton as a tree of joint transforms from one table and moves it by turning those
 * joints. BuildBoneFigure makes a bone and a mesh for each row and hands the bones to a
 * HumanoidGait. BoneFigureDance writes to the same bones, reached through the gait, and keeps the
 * gait disabled meanwhile.
 */
#include "scenes/art/bone_figure.h"

#include <cmath>

#include "platform/engine/render/mesh_renderer.h"
#include "scenes/art/art_materials.h"
#include "scenes/art/skeleton_meshes.h"

using namespace bb;

namespace {

// The puppet's joints (character space) and each part's centre from its joint.
struct FigureJoint {
  // Row of the parent joint, or -1 for the root; a parent must come before its children, because
  // the build loop reads its finished bone.
  int parent;
  Vector3 at, centre;
};
// Rows must follow the order of HumanoidPart, since the row number is cast to it.
constexpr FigureJoint kJoints[kHumanoidPartCount] = {
    {-1, {0, 0.95f, 0}, {0, 0, 0}},          {0, {0, 1.08f, 0}, {0, 0.24f, 0}},
    {1, {0, 1.56f, 0}, {0, 0.16f, 0}},       {1, {-0.25f, 1.48f, 0}, {0, -0.16f, 0}},
    {3, {-0.25f, 1.15f, 0}, {0, -0.16f, 0}}, {1, {0.25f, 1.48f, 0}, {0, -0.16f, 0}},
    {5, {0.25f, 1.15f, 0}, {0, -0.16f, 0}},  {0, {-0.1f, 0.84f, 0}, {0, -0.22f, 0}},
    {7, {-0.1f, 0.39f, 0}, {0, -0.2f, 0}},   {0, {0.1f, 0.84f, 0}, {0, -0.22f, 0}},
    {9, {0.1f, 0.39f, 0}, {0, -0.2f, 0}},
};

Quaternion Turn(float x, float y, float z) { return Quaternion::Euler(x, y, z); }

}  // namespace

HumanoidGait* BuildBoneFigure(Transform* parent, Color paint) {
  GameObject* root = GameObject::Create("Skeleton", parent);
  art::RegisterArtMaterials();
  std::array<Ref<Transform>, kHumanoidPartCount> bones;
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    const FigureJoint& j = kJoints[i];
    auto part = static_cast<HumanoidPart>(i);
    Transform* up = j.parent >= 0 ? bones[j.parent].get() : root->transform();
    GameObject* bone = GameObject::Create(std::string(HumanoidPartName(part)) + "Bone", up);
    const Vector3 parentAt = j.parent >= 0 ? kJoints[j.parent].at : Vector3{};
    // The table is in character space, so the parent's place is taken off: row 4 under row 3 gives
    // 1.15 - 1.48 = -0.33 in y.
    bone->transform()->SetLocalPosition(j.at - parentAt);
    bones[i] = bone->transform();
    GameObject* mesh = GameObject::Create(std::string(HumanoidPartName(part)) + "Mesh", bone->transform());
    // Shifting the mesh and not the bone keeps the joint as the pivot.
    mesh->transform()->SetLocalPosition(j.centre);
    mesh->AddComponent<MeshRenderer>(SkeletonPartMesh(part), paint, art::kBoneMaterial);
  }
  auto* gait = root->AddComponent<HumanoidGait>();
  gait->bones = bones;
  return gait;
}

void BoneFigureDance::LateUpdate() {
  const bool dancing = animator && animator->GetBool("IsDance");
  // Set before the early return, so the gait comes back when the dance ends; a null animator
  // counts as not dancing.
  if (gait) gait->SetEnabled(!dancing);
  if (!dancing || !gait) return;
  time_ += Time::deltaTime;
  // One beat is half a sine period, so s changes side each beat while bounce peaks once in it.
  const float beat = time_ * tempo * Mathf::PI;
  const float s = std::sin(beat), bounce = std::fabs(std::sin(beat));
  auto set = [&](HumanoidPart p, Quaternion q) {
    if (Transform* b = gait->bones[static_cast<int>(p)].get()) b->SetLocalRotation(q);
  };
  // Hips sway, knees pump on the beat, arms wave overhead, the skull nods.
  set(HumanoidPart::Pelvis, Turn(0, 12 * s, 6 * s));
  set(HumanoidPart::Spine, Turn(-4 * bounce, -10 * s, -8 * s));
  set(HumanoidPart::Head, Turn(14 * bounce - 6, 0, 10 * s));
  set(HumanoidPart::UpperArmL, Turn(0, 0, -150 + 25 * s));
  set(HumanoidPart::LowerArmL, Turn(-30 - 20 * bounce, 0, 0));
  set(HumanoidPart::UpperArmR, Turn(0, 0, 150 + 25 * s));
  set(HumanoidPart::LowerArmR, Turn(-30 - 20 * bounce, 0, 0));
  set(HumanoidPart::UpperLegL, Turn(-25 * bounce * (s > 0 ? 1.0f : 0.3f), 0, 0));
  set(HumanoidPart::LowerLegL, Turn(40 * bounce * (s > 0 ? 1.0f : 0.3f), 0, 0));
  set(HumanoidPart::UpperLegR, Turn(-25 * bounce * (s < 0 ? 1.0f : 0.3f), 0, 0));
  set(HumanoidPart::LowerLegR, Turn(40 * bounce * (s < 0 ? 1.0f : 0.3f), 0, 0));
}
