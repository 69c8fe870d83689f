#include "platform/engine/core/transform.h"

#include <algorithm>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/world.h"

namespace bb {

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

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector3 d = rotation().Inverse() * (world - position());
  Vector3 s = lossyScale();
  auto safe = [](float v, float k) { return std::fabs(k) > 1e-9f ? v / k : 0.0f; };
  return {safe(d.x, s.x), safe(d.y, s.y), safe(d.z, s.z)};
}

Matrix4x4 Transform::localToWorldMatrix() const { return Matrix4x4::TRS(position(), rotation(), lossyScale()); }

void Transform::Translate(Vector3 v, Space relativeTo) {
  if (relativeTo == Space::Self) v = rotation() * v;
  SetPosition(position() + v);
}

void Transform::Rotate(Vector3 e, Space relativeTo) {
  Quaternion q = Quaternion::Euler(e);
  Touch();
  if (relativeTo == Space::Self)
    lr_ = (lr_ * q).normalized();
  else
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 p, Vector3 worldUp) {
  Vector3 d = p - position();
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  if (p && p->IsChildOf(this)) return;  // would make a cycle
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();
  Touch();  // handlers woken by the move may read poses already
  World::Current().Reparent(this, p);
  Touch();
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = p ? p->lossyScale() : Vector3::one();
    auto safe = [](float v, float k) { return std::fabs(k) > 1e-9f ? v / k : v; };
    ls_ = {safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)};
  }
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return World::Current().RootIndex(gameObject());
  auto& c = parent_->children_;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) {
    World::Current().SetRootIndex(gameObject(), index);
    return;
  }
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

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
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
