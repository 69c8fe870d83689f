/*
 * Builds a jointed figure from one table of parts, measured for a height of 1.8 and scaled to the
 * requested one. Each table row yields an animated bone under the character and a separate rigid
 * body under "Puppet", tied together by a muscle on the controller. Rows are handled in order,
 * since a part needs its parent's bone and body to exist already. The gait, when asked for,
 * receives the finished bones and turns them; the controller then makes the bodies follow.
 */
#include "platform/ragdoll/humanoid_puppet.h"

#include "platform/ragdoll/humanoid_gait.h"

namespace bb {

namespace {

// One part of a 1.8 m figure: its bone (the joint it turns about) in the
// character's space, its shape around the part's centre (bone + centre), and
// the joint to its parent. Left is -X, the figure faces +Z.
struct PartShape {
  const char* name;
  // Index of the parent's row in kParts, -1 for the root; the same number serves as the muscle's
  // parent index.
  int parent;
  Vector3 bone;
  Vector3 centre;
  ColliderShape shape;
  Vector3 size;  // box size; capsule/sphere: x radius, y height
  // Relative weight only: the builder divides by the sum of all shares, so the column need not add
  // up to 1.
  float massShare;
  JointType joint;
  Vector3 axis;  // hinge axis, or the twist axis (along the bone)
  float a, b;    // hinge low/high, or cone swing/twist, degrees
};

// Elbows bend forward (a negative turn about +X), knees backward (positive).
// clang-format off
constexpr PartShape kParts[kHumanoidPartCount] = {
    {"Pelvis", -1, {0, 0.95f, 0}, {0, 0, 0}, ColliderShape::Box, {0.32f, 0.2f, 0.18f}, 0.16f, JointType::ConeTwist, {0, 1, 0}, 0, 0},
    {"Spine", 0, {0, 1.08f, 0}, {0, 0.24f, 0}, ColliderShape::Box, {0.36f, 0.42f, 0.2f}, 0.28f, JointType::ConeTwist, {0, 1, 0}, 25, 20},
    {"Head", 1, {0, 1.56f, 0}, {0, 0.16f, 0}, ColliderShape::Sphere, {0.13f, 0, 0}, 0.08f, JointType::ConeTwist, {0, 1, 0}, 35, 45},
    {"UpperArmL", 1, {-0.25f, 1.48f, 0}, {0, -0.16f, 0}, ColliderShape::Capsule, {0.055f, 0.32f, 0}, 0.03f, JointType::ConeTwist, {0, -1, 0}, 80, 45},
    {"LowerArmL", 3, {-0.25f, 1.15f, 0}, {0, -0.16f, 0}, ColliderShape::Capsule, {0.05f, 0.3f, 0}, 0.02f, JointType::Hinge, {1, 0, 0}, -140, 0},
    {"UpperArmR", 1, {0.25f, 1.48f, 0}, {0, -0.16f, 0}, ColliderShape::Capsule, {0.055f, 0.32f, 0}, 0.03f, JointType::ConeTwist, {0, -1, 0}, 80, 45},
    {"LowerArmR", 5, {0.25f, 1.15f, 0}, {0, -0.16f, 0}, ColliderShape::Capsule, {0.05f, 0.3f, 0}, 0.02f, JointType::Hinge, {1, 0, 0}, -140, 0},
    {"UpperLegL", 0, {-0.1f, 0.84f, 0}, {0, -0.22f, 0}, ColliderShape::Capsule, {0.07f, 0.42f, 0}, 0.10f, JointType::ConeTwist, {0, -1, 0}, 70, 20},
    {"LowerLegL", 7, {-0.1f, 0.39f, 0}, {0, -0.2f, 0}, ColliderShape::Capsule, {0.06f, 0.38f, 0}, 0.05f, JointType::Hinge, {1, 0, 0}, 0, 140},
    {"UpperLegR", 0, {0.1f, 0.84f, 0}, {0, -0.22f, 0}, ColliderShape::Capsule, {0.07f, 0.42f, 0}, 0.10f, JointType::ConeTwist, {0, -1, 0}, 70, 20},
    {"LowerLegR", 9, {0.1f, 0.39f, 0}, {0, -0.2f, 0}, ColliderShape::Capsule, {0.06f, 0.38f, 0}, 0.05f, JointType::Hinge, {1, 0, 0}, 0, 140},
};
// clang-format on

// Parents come before their children in the table.
static_assert([] {
  // The builder reads the parent's bone and body while creating a child, and AddMuscle turns a
  // parent index not yet added into -1.
  for (int i = 0; i < kHumanoidPartCount; ++i)
    if (kParts[i].parent >= i) return false;
  return true;
}());

void SetLayerDeep(Transform* t, int layer) {
  t->gameObject()->layer = layer;
  for (Transform* c : t->children()) SetLayerDeep(c, layer);
}

}  // namespace

const char* HumanoidPartName(HumanoidPart part) {
  // Row order must match HumanoidPart, because the enum value is the index; a value outside the
  // table gives an empty name.
  int i = static_cast<int>(part);
  return i >= 0 && i < kHumanoidPartCount ? kParts[i].name : "";
}

HumanoidPuppet BuildHumanoidPuppet(Transform* root, Transform* character, const HumanoidSettings& settings) {
  HumanoidPuppet out;
  if (!root) {
    Debug::LogWarning("BuildHumanoidPuppet: no root object");
    return out;
  }
  BuildScope scope;
  if (!character) {
    GameObject* c = GameObject::Create("Character", root);
    character = c->transform();
  }
  out.character = character;
  // A negative setting looks up "Ragdoll"; if that also comes back negative, the root's own layer
  // is used.
  int layer = settings.layer >= 0 ? settings.layer : LayerMask::NameToLayer("Ragdoll");
  if (layer < 0) layer = root->gameObject()->layer;
  // A height of 0.9 gives s = 0.5, halving every offset and size; the floor of 0.1 keeps zero or
  // negative heights from collapsing or inverting the shapes.
  float s = std::max(settings.height, 0.1f) / 1.8f;
  float shares = 0;
  for (const PartShape& p : kParts) shares += p.massShare;

  GameObject* puppetGo = GameObject::Create("Puppet", root);
  puppetGo->layer = layer;
  auto* controller = puppetGo->AddComponent<RagdollController>();
  out.controller = controller;

  for (int i = 0; i < kHumanoidPartCount; ++i) {
    const PartShape& p = kParts[i];
    std::string name = p.name;
    // The animated bone, in the character's hierarchy.
    Transform* boneParent = p.parent >= 0 ? out.bones[p.parent].get() : character;
    GameObject* boneGo = GameObject::Create(name + "Bone", boneParent);
    // Bones share the character's rotation, so their local rotations start as identity, the rest
    // pose that the gait's turns are measured from.
    boneGo->transform()->SetPosition(character->TransformPoint(p.bone * s));
    boneGo->transform()->SetRotation(character->rotation());
    out.bones[i] = boneGo->transform();

    // The body part, a flat child of the puppet so bodies never drag each other.
    GameObject* go = GameObject::Create(name, puppetGo->transform());
    // The body's origin is the shape's centre, not the joint: an upper arm with its bone at 1.48
    // sits at 1.32 when s is 1.
    go->transform()->SetPosition(character->TransformPoint((p.bone + p.centre) * s));
    go->transform()->SetRotation(character->rotation());
    Vector3 scale{1, 1, 1};
    PrimitiveType prim = PrimitiveType::Box;
    switch (p.shape) {
      case ColliderShape::Box:
        go->AddComponent<BoxCollider>(p.size * s);
        scale = p.size * s;
        break;
      case ColliderShape::Sphere:
        go->AddComponent<SphereCollider>(p.size.x * s);
        scale = Vector3::one() * (2 * p.size.x * s);
        prim = PrimitiveType::Sphere;
        break;
      case ColliderShape::Capsule:
        go->AddComponent<CapsuleCollider>(p.size.x * s, p.size.y * s, 1);
        scale = {2 * p.size.x * s, p.size.y * s * 0.5f, 2 * p.size.x * s};
        prim = PrimitiveType::Capsule;
        break;
    }
    auto* rb = go->AddComponent<Rigidbody>();
    // The shares sum to 0.92, so with a mass of 40 the pelvis gets 40 * 0.16 / 0.92, about 6.96.
    rb->SetMass(std::max(settings.mass, 0.1f) * p.massShare / shares);
    rb->SetDrag(0.05f);
    rb->SetAngularDrag(0.8f);
    out.parts[i] = rb;
    if (p.parent >= 0) {
      auto* j = go->AddComponent<Joint>(p.joint, out.parts[p.parent].get());
      // Undoes the centre offset so the part turns about its bone: an upper arm centred 0.16 below
      // its shoulder is anchored 0.16 above its own origin.
      j->SetAnchor(-p.centre * s);
      j->SetAxis(p.axis);
      if (p.joint == JointType::Hinge)
        j->SetAngleLimits(p.a, p.b);
      else
        j->SetConeLimits(p.a, p.b);
    }

    Transform* visual = nullptr;
    if (settings.visuals) {
      GameObject* mesh = GameObject::Create(name + "Mesh", go->transform());
      // The scale goes on a child, so the part's collider and joint anchor, already sized by s,
      // are not scaled again.
      mesh->transform()->SetLocalScale(scale);
      out.renderers[i] = mesh->AddComponent<MeshRenderer>(prim, settings.color, settings.material);
      visual = mesh->transform();
    }
    // AddMuscle records the present offsets between bone, part and visual, so all three must be in
    // place by now.
    controller->AddMuscle(rb, boneGo->transform(), p.parent, visual);
  }
  // Runs after the loop so that parts and meshes are included; the bones hang under the character
  // and are not reached from here.
  SetLayerDeep(puppetGo->transform(), layer);
  if (settings.gait) {
    auto* gait = character->gameObject()->AddComponent<HumanoidGait>();
    gait->bones = out.bones;
    out.gait = gait;
  }
  return out;
}

}  // namespace bb
