#pragma once
// Position, rotation and scale in a hierarchy. World values are derived from
// the parent chain when read and kept until the chain changes.
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"

namespace bb {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  Transform() = default;

  Vector3 localPosition() const { return lp_; }
  void SetLocalPosition(Vector3 p) {
    lp_ = p;
    Touch();
  }
  Quaternion localRotation() const { return lr_; }
  void SetLocalRotation(Quaternion q) {
    lr_ = q.normalized();
    Touch();
  }
  Vector3 localScale() const { return ls_; }
  void SetLocalScale(Vector3 s) {
    ls_ = s;
    Touch();
  }
  Vector3 localEulerAngles() const { return lr_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) {
    lr_ = Quaternion::Euler(e);
    Touch();
  }

  Vector3 position() const { return Pose().position; }
  void SetPosition(Vector3 p);
  Quaternion rotation() const { return Pose().rotation; }
  void SetRotation(Quaternion q);
  // Both from one look at the cached world pose.
  void GetPositionAndRotation(Vector3& p, Quaternion& q) const {
    const WorldPose& w = Pose();
    p = w.position;
    q = w.rotation;
  }
  // SetPosition then SetRotation, reading the parent's pose once.
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const { return Pose().scale; }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return rotation().Inverse() * world; }
  Matrix4x4 localToWorldMatrix() const;

  void Translate(Vector3 v, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform* target, Vector3 worldUp = Vector3::up());

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default, as engines do.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  // SetPosition, SetRotation, then SetParent keeping the world pose, in one
  // pass: the world scale is kept, position and rotation become the ones given.
  void SetParentAndPose(Transform* parent, Vector3 position, Quaternion rotation);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size() - childHead_); }
  Transform* GetChild(int index) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  bool IsChildOf(const Transform* other) const;  // itself counts
  // A direct child by name, or a path of names ("Panel/OkBtn"); inactive ones included.
  Transform* Find(std::string_view nameOrPath) const;
  // In order; like a vector's contents, not to be kept across a change of children.
  std::span<Transform* const> children() const {
    return {children_.data() + childHead_, children_.size() - childHead_};
  }

  // Grows on every pose or parent change of any transform, so caches of world
  // poses (physics) can skip their refresh when nothing moved.
  static uint64_t changeStamp() { return changeStamp_; }
  // True when the world pose may have changed after `stamp` (a changeStamp()
  // value): this transform or one of its parents was moved, turned, scaled or
  // re-parented since. Lets such caches refresh only what moved.
  bool ChangedSince(uint64_t stamp) const;

 private:
  friend class World;
  friend class GameObject;
  Vector3 lp_;
  Quaternion lr_;
  Vector3 ls_{1, 1, 1};
  Transform* parent_ = nullptr;
  // Children in order from childHead_ on: the first one leaves in O(1) (a pool
  // hands out its oldest copy), the slots before it are reclaimed in bulk.
  std::vector<Transform*> children_;
  size_t childHead_ = 0;
  void AddChild(Transform* child) { children_.push_back(child); }
  void RemoveChild(Transform* child);
  void CompactChildren();
  // Local pose that puts this at the given world pose under `parent` (the
  // arguments may be this transform's own local values).
  void PoseUnder(const Transform* parent, const Vector3& position, const Quaternion& rotation, const Vector3& scale);
  // At the origin, unturned and unscaled in the world (a pool's transform).
  bool AtOrigin() const;
  // Pose().scale without working out the position and rotation.
  Vector3 WorldScale() const;
  void Touch() { stamp_ = ++changeStamp_; }
  static inline uint64_t changeStamp_ = 0;
  uint64_t stamp_ = ++changeStamp_;  // the stamp of this transform's last own change

  // The world pose, worked out from the parent's exactly as a chain of reads
  // would, and kept while nothing on the chain changes (main thread only).
  struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  const WorldPose& Pose() const;
  mutable WorldPose pose_;
  mutable uint64_t poseAt_ = 0;    // changeStamp() when pose_ was worked out; 0: never
  mutable uint64_t originAt_ = 0;  // poseAt_ when origin_ was worked out
  mutable bool origin_ = false;    // AtOrigin() of that pose
};

}  // namespace bb
