#include "scenes/art/spider_look.h"

#include <cmath>
#include <map>
#include <tuple>

#include "platform/engine/render/mesh_renderer.h"
#include "scenes/art/art_parts.h"

using namespace bb;

namespace {

const Color kEye{0.9f, 0.15f, 0.1f, 1};
const Color kFang{0.85f, 0.82f, 0.7f, 1};
// Where a spider switches to its coarser versions: a metre across, it stays large on screen a
// little farther than a skeleton's bones.
constexpr float kMiddleDistance = 10, kFarDistance = 22;

MeshData BodyMesh(const SpiderPaint& p, const art::Detail& d) {
  MeshData m;
  const float a = p.abdomen;
  art::Blob(m, d, {0, 0.42f, -0.38f * a - 0.05f}, Vector3{0.36f, 0.28f, 0.46f} * a, p.shell, {}, 18, 12);
  // Marks on the back of the abdomen.
  for (int i = 0; i < 3; ++i)
    art::Blob(m, d,
              {0, 0.42f + 0.26f * a - 0.02f * static_cast<float>(i), -0.25f * a - 0.12f * static_cast<float>(i) * a},
              Vector3{0.09f - 0.02f * static_cast<float>(i), 0.03f, 0.06f} * a, p.marks, {}, 10, 6);
  art::Blob(m, d, {0, 0.36f, 0.18f}, {0.24f, 0.15f, 0.26f}, p.shell, {}, 16, 10);
  art::Blob(m, d, {0, 0.37f, 0.44f}, {0.14f, 0.11f, 0.12f}, p.shell, {}, 14, 8);
  for (float x : {-0.05f, 0.05f}) art::Blob(m, d, {x, 0.43f, 0.54f}, {0.032f, 0.032f, 0.03f}, kEye, {}, 8, 6);
  for (float x : {-0.09f, -0.025f, 0.025f, 0.09f})
    art::Blob(m, d, {x, 0.46f, 0.5f}, {0.015f, 0.015f, 0.015f}, kEye, {}, 6, 4);
  for (float x : {-0.04f, 0.04f}) {
    art::Bone(m, d, {x, 0.31f, 0.52f}, {x * 0.6f, 0.22f, 0.58f}, 0.016f, p.legs, 6);
    art::Rod(m, d, {x * 0.6f, 0.22f, 0.58f}, {x * 0.3f, 0.15f, 0.56f}, 0.012f, 0.0f, kFang, 6);
  }
  art::Weather(m, 0.18f, 30);
  return m;
}

// A leg segment along +X from the joint, thick at the joint.
MeshData Segment(float length, float r0, float r1, Color c, bool foot, const art::Detail& d) {
  MeshData m;
  art::Rod(m, d, {0, 0, 0}, {length, 0, 0}, r0, r1, c, 8);
  art::Blob(m, d, {0, 0, 0}, Vector3::one() * (r0 * 1.25f), c, {}, 8, 5);
  if (foot) art::Rod(m, d, {length, 0, 0}, {length + 0.06f, 0, 0}, r1, 0.0f, c, 8);
  return m;
}

struct Meshes {
  MeshHandle thigh, shin;
};

Meshes LegMeshes(Color c) {
  static std::map<std::tuple<float, float, float>, Meshes> cache;
  auto key = std::make_tuple(c.r, c.g, c.b);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  auto segment = [&](const char* name, float length, float r0, float r1, bool foot) {
    return art::MakeDetailedMesh(name, kMiddleDistance, kFarDistance,
                                 [&](const art::Detail& d) { return Segment(length, r0, r1, c, foot, d); });
  };
  Meshes m{segment("spider thigh", 0.42f, 0.035f, 0.028f, false), segment("spider shin", 0.56f, 0.028f, 0.014f, true)};
  cache[key] = m;
  return m;
}

}  // namespace

void BuildSpiderLook(GameObject& body, const SpiderPaint& paint, float size) {
  GameObject* shape = GameObject::Create("shape", body.transform());
  shape->transform()->SetLocalScale(Vector3::one() * size);
  // One body mesh per paint, shared by every spider wearing it.
  static std::map<std::tuple<float, float, float, float>, MeshHandle> bodies;
  MeshHandle& mesh = bodies[std::make_tuple(paint.shell.r, paint.shell.g, paint.shell.b, paint.abdomen)];
  if (!mesh)
    mesh = art::MakeDetailedMesh("spider body", kMiddleDistance, kFarDistance,
                                 [&](const art::Detail& d) { return BodyMesh(paint, d); });
  shape->AddComponent<MeshRenderer>(mesh);
  const Meshes legs = LegMeshes(paint.legs);
  auto* walker = body.AddComponent<SpiderLegs>();
  for (int i = 0; i < 8; ++i) {
    const float side = i < 4 ? -1.0f : 1.0f;
    const int k = i % 4;  // front to back
    // Hips around the thorax, legs fanned from forward to back, raised then bent down.
    GameObject* hip = GameObject::Create("leg", shape->transform());
    hip->transform()->SetLocalPosition({side * 0.16f, 0.36f, 0.3f - 0.08f * static_cast<float>(k)});
    const float fan = 40 - 27 * static_cast<float>(k);  // front legs reach forward, back ones back
    const float yaw = side < 0 ? 180 + fan : -fan;
    hip->transform()->SetLocalRotation(Quaternion::Euler(0, yaw, 0) * Quaternion::Euler(0, 0, 38));
    hip->AddComponent<MeshRenderer>(legs.thigh);
    GameObject* knee = GameObject::Create("knee", hip->transform());
    knee->transform()->SetLocalPosition({0.42f, 0, 0});
    knee->transform()->SetLocalRotation(Quaternion::Euler(0, 0, -110));
    knee->AddComponent<MeshRenderer>(legs.shin);
    walker->hips[i] = hip->transform();
    walker->knees[i] = knee->transform();
  }
}

void SpiderLegs::Start() {
  last_ = transform()->position();
  for (int i = 0; i < 8; ++i) {
    if (hips[i]) hipRest_[i] = hips[i]->localRotation();
    if (knees[i]) kneeRest_[i] = knees[i]->localRotation();
  }
}

void SpiderLegs::LateUpdate() {
  const float dt = Time::deltaTime;
  if (dt <= 0) return;
  Vector3 pos = transform()->position();
  Vector3 moved = pos - last_;
  last_ = pos;
  moved.y = 0;
  float measured = moved.magnitude() / dt;
  if (measured > 30) measured = 0;  // a jump to a birth point, not a walk
  speed_ += (measured - speed_) * Mathf::Clamp01(dt * 8);
  time_ += dt;
  const float amount = fullSpeed > 0 ? Mathf::Clamp01(speed_ / fullSpeed) : 0.0f;
  if (strideLength > 0) phase_ = Mathf::Repeat(phase_ + speed_ * dt / strideLength * 2 * Mathf::PI, 2 * Mathf::PI);
  for (int i = 0; i < 8; ++i) {
    if (!hips[i] || !knees[i]) continue;
    // Two sets of four: left 0 and 2 with right 1 and 3, then the others.
    const int k = i % 4;
    const bool setA = (i < 4) == (k % 2 == 0);
    const float p = phase_ + (setA ? 0.0f : Mathf::PI);
    const float idle = 2.5f * std::sin(time_ * 3.1f + static_cast<float>(i) * 1.7f) * (1 - amount);
    const float sweep = swing * amount * std::sin(p);
    const float raise = lift * amount * std::max(0.0f, std::cos(p)) + idle;
    // Sweep about the body's up axis, raise about the leg's own forward axis.
    hips[i]->SetLocalRotation(Quaternion::Euler(0, i < 4 ? -sweep : sweep, 0) * hipRest_[i] *
                              Quaternion::Euler(0, 0, raise));
    knees[i]->SetLocalRotation(kneeRest_[i] * Quaternion::Euler(0, 0, -raise * 0.6f));
  }
}
