/*
 * Lays short-lived rods along bullet steps, reusing a ring built in Awake. Streak places the next
 * rod and zeroes its age; Update hides it once its time is up, and the active flag marks the slots
 * in use.
 */
#include "game/combat/bullet_tracers.h"

#include <algorithm>

#include "platform/engine/core/time.h"
#include "platform/engine/render/mesh_renderer.h"

using namespace bb;

void BulletTracers::Awake() {
  Instance = this;
  for (int i = 0; i < kCap; ++i) {
    GameObject* rod = GameObject::Create("tracer", transform());
    auto* r = rod->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{1.0f, 0.92f, 0.55f, 1}, "Unlit");
    r->castShadows = false;
    rod->SetActive(false);
    rods_[i] = rod->transform();
  }
}

void BulletTracers::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void BulletTracers::Streak(Vector3 from, Vector3 to) {
  const Vector3 step = to - from;
  const float travelled = step.magnitude();
  // Too short a step gives no usable direction, and the division below would blow up at zero.
  if (travelled < 1e-4f) return;
  Transform* rod = rods_[next_].get();
  if (!rod) return;
  age_[next_] = 0;
  next_ = (next_ + 1) % kCap;
  const Vector3 dir = step / travelled;
  const float length = std::min(travelled, maxLength);
  // The rod is centred on its position, so it moves forward by half its length. A step of 10 gives
  // length 4 with its centre 2 from the start, covering the first 4.
  rod->SetPositionAndRotation(from + dir * (length * 0.5f), Quaternion::LookRotation(dir));
  rod->SetLocalScale({width, width, length});
  rod->gameObject()->SetActive(true);
}

void BulletTracers::Update() {
  const float dt = Time::deltaTime;
  for (int i = 0; i < kCap; ++i) {
    Transform* rod = rods_[i].get();
    if (!rod || !rod->gameObject()->activeSelf()) continue;
    age_[i] += dt;
    if (age_[i] >= holdSeconds) rod->gameObject()->SetActive(false);
  }
}

int BulletTracers::Shown() const {
  int n = 0;
  for (const auto& r : rods_) n += (r && r->gameObject()->activeSelf()) ? 1 : 0;
  return n;
}
