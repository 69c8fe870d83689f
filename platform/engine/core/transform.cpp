/*
 * Stores each transform's pose relative to its parent and works out the world pose on demand.
 * Setters turn world values into local ones and call Touch; Pose recomputes up the parent chain
 * only when a stamp there is newer than its cache. Reparenting writes the new local pose first,
 * then has the world change the parent. Live children start at index childHead_ of their vector;
 * the slots before it are emptied.
 */
#include "platform/engine/core/transform.h"

#include <algorithm>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/world.h"

namespace bb {

// A poseAt_ of 0 means no pose is cached yet. A parent at (10,0,0) with scale 2 and no rotation
// puts local (1,0,0) at (12,0,0). The result refers to the cache itself, so a later call can
// overwrite it.
const Transform::WorldPose& Transform::Pose() const {
  if (poseAt_ != 0 && !ChangedSince(poseAt_)) return pose_;
  if (!parent_) {
    pose_ = {lp_, lr_, ls_};
  } else {
    const WorldPose& p = parent_->Pose();
    pose_.position = p.position + p.rotation * Vector3::Scale(p.scale, lp_);
    pose_.rotation = (p.rotation * lr_).normalized();
    pose_.scale = Vector3::Scale(p.scale, ls_);
  }
  poseAt_ = changeStamp_;
  return pose_;
}

void Transform::SetPosition(Vector3 p) {
  lp_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

void Transform::SetRotation(Quaternion q) {
  lr_ = parent_ ? (parent_->rotation().Inverse() * q).normalized() : q.normalized();
  Touch();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const WorldPose& p = Pose();
  return p.position + p.rotation * Vector3::Scale(p.scale, local);
}

namespace {
// Runs TransformPoint backwards: subtract the position, undo the rotation, divide by the scale. An
// axis scaled to about zero can't be undone and gives 0.
Vector3 InversePoint(const Vector3& position, const Quaternion& rotation, const Vector3& scale, Vector3 world) {
  Vector3 d = rotation.Inverse() * (world - position);
  auto safe = [](float v, float k) { return std::fabs(k) > 1e-9f ? v / k : 0.0f; };
  return {safe(d.x, scale.x), safe(d.y, scale.y), safe(d.z, scale.z)};
}
}  // namespace

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const WorldPose& p = Pose();
  return InversePoint(p.position, p.rotation, p.scale, world);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  if (!parent_) {
    lp_ = p;
    lr_ = q.normalized();
  } else {
    const WorldPose& w = parent_->Pose();
    lp_ = InversePoint(w.position, w.rotation, w.scale, p);
    lr_ = (w.rotation.Inverse() * q).normalized();
  }
  Touch();
}

Matrix4x4 Transform::localToWorldMatrix() const { return Matrix4x4::TRS(position(), rotation(), lossyScale()); }

void Transform::Translate(Vector3 v, Space relativeTo) {
  if (relativeTo == Space::Self) v = rotation() * v;
  SetPosition(position() + v);
}

void Transform::Rotate(Vector3 e, Space relativeTo) {
  Quaternion q = Quaternion::Euler(e);
  // Touching before lr_ changes is enough for Self, since no pose is read in between; the other
  // branch touches again in SetRotation.
  Touch();
  if (relativeTo == Space::Self)
    lr_ = (lr_ * q).normalized();
  else
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 p, Vector3 worldUp) {
  Vector3 d = p - position();
  // Within about 1e-6 units there is no usable direction, so the rotation is kept.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

bool Transform::AtOrigin() const {
  const WorldPose& p = Pose();
  if (originAt_ != poseAt_) {  // worked out once per pose: a pool's transform is asked at every return
    origin_ = p.position == Vector3::zero() && p.rotation == Quaternion::identity() && p.scale == Vector3::one();
    originAt_ = poseAt_;
  }
  return origin_;
}

// With a stale cache this multiplies scales up the chain, sparing the position and rotation work
// of Pose, and leaves the cache as it was.
Vector3 Transform::WorldScale() const {
  if (poseAt_ != 0 && !ChangedSince(poseAt_)) return pose_.scale;
  return parent_ ? Vector3::Scale(parent_->WorldScale(), ls_) : ls_;
}

// Writes the local pose that gives this world pose under p, and leaves Touch to the caller.
// SetParent may pass lp_, lr_ and ls_ themselves, so each must be read before it is overwritten.
void Transform::PoseUnder(const Transform* p, const Vector3& position, const Quaternion& rotation,
                          const Vector3& scale) {
  if (!p || p->AtOrigin()) {
    // No parent, or one at the origin (a pool): the same values, without the arithmetic.
    lp_ = position;
    lr_ = rotation.normalized();
    ls_ = scale;
    return;
  }
  const WorldPose& pp = p->Pose();
  // Scale 3 under a parent scaled 2 becomes 1.5. Where the parent's scale is about zero, the
  // wanted scale is kept as it is, while the offset below becomes 0.
  auto safe = [](float v, float k) { return std::fabs(k) > 1e-9f ? v / k : v; };
  Quaternion inv = pp.rotation.Inverse();
  Vector3 d = inv * (position - pp.position);
  auto div = [](float v, float k) { return std::fabs(k) > 1e-9f ? v / k : 0.0f; };
  Vector3 s = {safe(scale.x, pp.scale.x), safe(scale.y, pp.scale.y), safe(scale.z, pp.scale.z)};
  lp_ = {div(d.x, pp.scale.x), div(d.y, pp.scale.y), div(d.z, pp.scale.z)};
  lr_ = (inv * rotation).normalized();
  ls_ = s;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  if (p && p->IsChildOf(this)) return;  // would make a cycle
  // The local pose under the new parent first: handlers woken by the move already see it.
  if (worldPositionStays) {
    if (!parent_) {
      // A root's world pose is its local one, and stays so under a parent at the origin (a pool).
      if (p && !p->AtOrigin()) PoseUnder(p, lp_, lr_, ls_);
    } else {
      WorldPose w = Pose();
      PoseUnder(p, w.position, w.rotation, w.scale);
    }
  }
  // This Touch makes handlers that run during the move see the new local pose; the one after
  // Reparent drops poses cached before the parent changed.
  Touch();
  World::Current().Reparent(this, p);
  Touch();
}

void Transform::SetParentAndPose(Transform* p, Vector3 position, Quaternion rotation) {
  if (p && p->IsChildOf(this)) p = parent_;  // would make a cycle: only placed
  if (p == parent_) {
    SetPosition(position);
    SetRotation(rotation);
    return;
  }
  // WorldScale is read while the old parent still applies, so the world scale carries over.
  PoseUnder(p, position, rotation, WorldScale());
  Touch();
  World::Current().Reparent(this, p);
  Touch();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[childHead_ + static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return World::Current().RootIndex(gameObject());
  auto c = parent_->children();
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

// Removing the first child only empties its slot and advances childHead_, so clearing from the
// front shifts nothing each time. With 40 children, the slots are compacted at the 20th such
// removal, when half are empty.
void Transform::RemoveChild(Transform* child) {
  if (childHead_ < children_.size() && children_[childHead_] == child) {
    children_[childHead_++] = nullptr;
    if (childHead_ == children_.size()) {
      children_.clear();
      childHead_ = 0;
    } else if (childHead_ >= 16 && childHead_ * 2 >= children_.size()) {
      CompactChildren();
    }
    return;
  }
  // The newest (what is most often destroyed or moved) sit at the back.
  for (size_t i = children_.size(); i-- > childHead_;)
    if (children_[i] == child) {
      children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
}

void Transform::CompactChildren() {
  children_.erase(children_.begin(), children_.begin() + static_cast<std::ptrdiff_t>(childHead_));
  childHead_ = 0;
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    World::Current().SetRootIndex(gameObject(), index);
    return;
  }
  // Empty slots go first so that index counts from the vector's start. The clamp comes after
  // taking this one out: among 4 children, index 9 becomes 3, the last place.
  parent_->CompactChildren();
  auto& c = parent_->children_;
  std::erase(c, this);
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
}

bool Transform::ChangedSince(uint64_t stamp) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t->stamp_ > stamp) return true;
  return false;
}

// A transform counts as its own child, so the cycle checks also refuse parenting it to itself.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

// Walks one name per step, as in "Arm/Hand", taking the first match not pending destruction. It
// doesn't go back: if two children are called "Arm" and only the second has "Hand", the result is
// null. An empty path gives null, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children())
      if (!c->gameObject()->IsDestroyPending() && c->gameObject()->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return cur == this ? nullptr : const_cast<Transform*>(cur);
}

}  // namespace bb
