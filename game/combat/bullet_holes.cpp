#include "game/combat/bullet_holes.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/time.h"
#include "platform/engine/render/mesh_renderer.h"

using namespace bb;

namespace {
// Off the surface by this much so the disc never fights the wall for depth.
constexpr float kLift = 0.004f;
constexpr float kThickness = 0.002f;
}  // namespace

void BulletHoles::Awake() {
  Instance = this;
  for (int i = 0; i < kCap; ++i) {
    GameObject* hole = GameObject::Create("bulletHole", transform());
    hole->AddComponent<MeshRenderer>(PrimitiveType::Cylinder, Color{0.05f, 0.045f, 0.04f, 1}, "Unlit");
    hole->SetActive(false);
    holes_[i] = hole->transform();
  }
}

void BulletHoles::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

Vector3 BulletHoles::Size(float age) const {
  const float shrink = std::clamp((holdSeconds + fadeSeconds - age) / fadeSeconds, 0.0f, 1.0f);
  const float d = radius * 2 * shrink;
  return {d, kThickness, d};
}

void BulletHoles::Leave(Vector3 point, Vector3 normal) {
  if (normal.sqrMagnitude() < 1e-8f) return;
  normal = normal.normalized();
  Transform* hole = holes_[next_].get();
  if (!hole) return;
  age_[next_] = 0;
  next_ = (next_ + 1) % kCap;
  // The disc's axis (local up) along the normal, its face on the surface.
  hole->SetPositionAndRotation(point + normal * kLift, Quaternion::FromToRotation(Vector3::up(), normal));
  hole->SetLocalScale(Size(0));
  hole->gameObject()->SetActive(true);
}

void BulletHoles::Update() {
  const float dt = Time::deltaTime;
  for (int i = 0; i < kCap; ++i) {
    Transform* hole = holes_[i].get();
    if (!hole || !hole->gameObject()->activeSelf()) continue;
    age_[i] += dt;
    if (age_[i] >= holdSeconds + fadeSeconds) {
      hole->gameObject()->SetActive(false);
      continue;
    }
    if (age_[i] > holdSeconds) hole->SetLocalScale(Size(age_[i]));
  }
}

void BulletHoles::ClearOn(const Transform& box) {
  constexpr float kHalf = 0.5f + kLift * 2;
  for (const auto& h : holes_) {
    if (!h || !h->gameObject()->activeSelf()) continue;
    const Vector3 p = box.InverseTransformPoint(h->position());
    if (std::abs(p.x) <= kHalf && std::abs(p.y) <= kHalf && std::abs(p.z) <= kHalf) h->gameObject()->SetActive(false);
  }
}

int BulletHoles::Shown() const {
  int n = 0;
  for (const auto& h : holes_) n += (h && h->gameObject()->activeSelf()) ? 1 : 0;
  return n;
}
