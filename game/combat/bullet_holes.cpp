/*
 * Keeps two rings of flat discs, bullet holes and scorches, all built in Awake and reused from
 * then on. Leave and Scorch place the disc at the ring's index, zero its age and move the index
 * on; Update ages the discs and hides those whose time is up. An object's active flag is the only
 * record that its slot is in use, so ClearOn and the counters go by it too.
 */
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
// Nearer the surface than a hole, so a hole in a scorch shows on top.
constexpr float kScorchLift = 0.0025f;
constexpr float kSootAlpha = 0.85f;
const Color kSoot{0.07f, 0.06f, 0.05f, kSootAlpha};

// The surface's frame for a disc: its axis (local up) along the normal, its face on the surface.
Quaternion OnSurface(Vector3 normal) { return Quaternion::FromToRotation(Vector3::up(), normal); }
}  // namespace

// Every disc starts inactive, so nothing shows or ages before its first use. The latest component
// to wake becomes Instance.
void BulletHoles::Awake() {
  Instance = this;
  for (int i = 0; i < kCap; ++i) {
    GameObject* hole = GameObject::Create("bulletHole", transform());
    hole->AddComponent<MeshRenderer>(PrimitiveType::Cylinder, Color{0.05f, 0.045f, 0.04f, 1}, "Unlit");
    hole->SetActive(false);
    holes_[i] = hole->transform();
  }
  for (int i = 0; i < kScorchCap; ++i) {
    GameObject* mark = GameObject::Create("scorch", transform());
    mark->AddComponent<MeshRenderer>(PrimitiveType::Cylinder, kSoot, "Unlit")->castShadows = false;
    mark->SetActive(false);
    scorches_[i] = mark->transform();
  }
  scorchColor_ = kSoot;
}

// An empty handle keeps the plain discs. The new colour is also stored in scorchColor_, because
// Scorch resets a reused disc to it.
void BulletHoles::UseScorchMesh(MeshHandle mesh) {
  if (!mesh) return;
  scorchColor_ = Color{1, 1, 1, kSootAlpha};  // the mesh carries its own soot
  for (const auto& s : scorches_)
    if (auto* r = s ? s->GetComponent<MeshRenderer>() : nullptr) {
      r->mesh = mesh;
      r->color = scorchColor_;
    }
}

// Instance is cleared only if it still points here, so destroying an older component leaves a
// newer one registered.
void BulletHoles::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

Vector3 BulletHoles::Size(float age) const {
  // The clamp holds full size until holdSeconds has passed. With the defaults, age 2 gives 2, cut
  // to 1; age 3.5 gives 0.5, a disc 0.035 across; age 4 gives 0.
  const float shrink = std::clamp((holdSeconds + fadeSeconds - age) / fadeSeconds, 0.0f, 1.0f);
  const float d = radius * 2 * shrink;
  return {d, kThickness, d};
}

void BulletHoles::Leave(Vector3 point, Vector3 normal) {
  // A zero normal has no direction to turn the disc to, so the hit leaves no mark and uses up no
  // slot.
  if (normal.sqrMagnitude() < 1e-8f) return;
  normal = normal.normalized();
  Transform* hole = holes_[next_].get();
  if (!hole) return;
  age_[next_] = 0;
  // After slot 31 comes slot 0. Slots are taken in turn, so the next one is always the one used
  // longest ago.
  next_ = (next_ + 1) % kCap;
  hole->SetPositionAndRotation(point + normal * kLift, OnSurface(normal));
  hole->SetLocalScale(Size(0));
  hole->gameObject()->SetActive(true);
}

float BulletHoles::ScorchAlpha(float age) const {
  if (age <= scorchHoldSeconds) return kSootAlpha;
  // With the defaults, age 5 is halfway through the fade: 0.85 * 0.5 = 0.425.
  return kSootAlpha * std::clamp(1 - (age - scorchHoldSeconds) / scorchFadeSeconds, 0.0f, 1.0f);
}

void BulletHoles::Scorch(Vector3 point, Vector3 normal) {
  if (normal.sqrMagnitude() < 1e-8f) return;
  normal = normal.normalized();
  Transform* mark = scorches_[nextScorch_].get();
  if (!mark) return;
  scorchAge_[nextScorch_] = 0;
  nextScorch_ = (nextScorch_ + 1) % kScorchCap;
  mark->SetPositionAndRotation(point + normal * kScorchLift, OnSurface(normal));
  mark->SetLocalScale({scorchRadius * 2, kThickness, scorchRadius * 2});
  // Brings back the full opacity that an earlier fade in this slot took away.
  if (auto* r = mark->GetComponent<MeshRenderer>()) r->color = scorchColor_;
  mark->gameObject()->SetActive(true);
}

void BulletHoles::Update() {
  const float dt = Time::deltaTime;
  for (int i = 0; i < kScorchCap; ++i) {
    Transform* mark = scorches_[i].get();
    if (!mark || !mark->gameObject()->activeSelf()) continue;
    scorchAge_[i] += dt;
    if (scorchAge_[i] >= scorchHoldSeconds + scorchFadeSeconds) {
      mark->gameObject()->SetActive(false);
      continue;
    }
    if (auto* r = mark->GetComponent<MeshRenderer>()) r->color.a = ScorchAlpha(scorchAge_[i]);
  }
  for (int i = 0; i < kCap; ++i) {
    Transform* hole = holes_[i].get();
    if (!hole || !hole->gameObject()->activeSelf()) continue;
    age_[i] += dt;
    if (age_[i] >= holdSeconds + fadeSeconds) {
      hole->gameObject()->SetActive(false);
      continue;
    }
    // Before this age the scale set by Leave still holds, so it is not written again.
    if (age_[i] > holdSeconds) hole->SetLocalScale(Size(age_[i]));
  }
}

void BulletHoles::ClearOn(const Transform& box) {
  // In the box's own space its faces lie at 0.5. Marks float slightly outside them, so the limit
  // is 0.508: on an unscaled box a hole at 0.504 is caught. The margin is in local units and grows
  // with the box's scale.
  constexpr float kHalf = 0.5f + kLift * 2;
  auto clear = [&](const Ref<Transform>& h) {
    if (!h || !h->gameObject()->activeSelf()) return;
    const Vector3 p = box.InverseTransformPoint(h->position());
    if (std::abs(p.x) <= kHalf && std::abs(p.y) <= kHalf && std::abs(p.z) <= kHalf) h->gameObject()->SetActive(false);
  };
  for (const auto& h : holes_) clear(h);
  for (const auto& s : scorches_) clear(s);
}

int BulletHoles::ScorchesShown() const {
  int n = 0;
  for (const auto& s : scorches_) n += (s && s->gameObject()->activeSelf()) ? 1 : 0;
  return n;
}

int BulletHoles::Shown() const {
  int n = 0;
  for (const auto& h : holes_) n += (h && h->gameObject()->activeSelf()) ? 1 : 0;
  return n;
}
