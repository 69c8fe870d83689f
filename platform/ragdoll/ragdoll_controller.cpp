#include "platform/ragdoll/ragdoll_controller.h"

#include "platform/ragdoll/collision_broadcaster.h"

namespace bb {

namespace {

bool Near(Vector3 a, Vector3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
bool Near(Quaternion a, Quaternion b) { return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-7f; }

// World angular velocity (radians per second) that turns `from` into `to` in `dt`.
Vector3 TurnVelocity(Quaternion from, Quaternion to, float dt) {
  Quaternion q = (to * from.Inverse()).normalized();
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  if (s < 1e-6f) return {};
  float angle = 2.0f * std::atan2(s, q.w);
  return Vector3{q.x, q.y, q.z} * (angle / (s * dt));
}

// A body the controller may drive this step.
Rigidbody* Driven(const Muscle& m) {
  Rigidbody* rb = m.rigidbody.get();
  if (!rb || !rb->isActiveAndEnabled() || rb->isKinematic()) return nullptr;
  return rb;
}

}  // namespace

void RagdollController::SetState(PuppetState value) {
  if (value == state_) return;
  ReleaseParts();
  state_ = value;
  deadTime_ = 0;
  restTime_ = 0;
  for (auto& m : muscles_)
    if (Rigidbody* rb = Driven(m)) rb->WakeUp();
}

int RagdollController::AddMuscle(Rigidbody* rigidbody, Transform* target, int parent, Transform* visual) {
  if (!rigidbody || !target) {
    Debug::LogWarning("RagdollController: a muscle needs a rigid body and a target");
    return -1;
  }
  Muscle m;
  m.name = rigidbody->gameObject()->name;
  m.rigidbody = rigidbody;
  m.target = target;
  m.parent = parent >= 0 && parent < static_cast<int>(muscles_.size()) ? parent : -1;
  Transform* t = rigidbody->transform();
  Quaternion inv = target->rotation().Inverse();
  m.targetOffsetPosition = inv * (t->position() - target->position());
  m.targetOffsetRotation = inv * t->rotation();
  if (visual) {
    m.visual = visual;
    Quaternion pinv = t->rotation().Inverse();
    m.visualOffsetPosition = pinv * (visual->position() - t->position());
    m.visualOffsetRotation = pinv * visual->rotation();
  }
  int index = static_cast<int>(muscles_.size());
  muscles_.push_back(std::move(m));
  mappedAt_ = 0;
  auto* b = rigidbody->GetComponent<CollisionBroadcaster>();
  if (!b) b = rigidbody->gameObject()->AddComponent<CollisionBroadcaster>();
  b->puppet = this;
  b->muscleIndex = index;
  return index;
}

Muscle* RagdollController::muscle(int index) {
  mappedAt_ = 0;  // the caller may change what a visual follows
  return index >= 0 && index < static_cast<int>(muscles_.size()) ? &muscles_[index] : nullptr;
}

int RagdollController::IndexOf(const Rigidbody* rigidbody) const {
  for (size_t i = 0; i < muscles_.size(); ++i)
    if (muscles_[i].rigidbody.get() == rigidbody) return static_cast<int>(i);
  return -1;
}

void RagdollController::Hit(int muscleIndex, float unpin, Vector3 force, Vector3 point) {
  Muscle* m = muscle(muscleIndex);
  if (!m) return;
  ReleaseParts();
  unpin = std::max(unpin, 0.0f);
  m->pinWeightMlp = std::max(0.0f, m->pinWeightMlp - unpin);
  // Joined parts give way too, or the joints would hold the struck part still.
  float shared = unpin * Mathf::Clamp01(unpinNeighbours);
  for (size_t i = 0; i < muscles_.size(); ++i) {
    Muscle& n = muscles_[i];
    if (static_cast<int>(i) == m->parent || n.parent == muscleIndex)
      n.pinWeightMlp = std::max(0.0f, n.pinWeightMlp - shared);
  }
  if (Rigidbody* rb = m->rigidbody.get()) rb->AddForceAtPosition(force, point, ForceMode::Force);
}

bool RagdollController::Goal(const Muscle& m, Pose& out) const {
  Transform* t = m.target.get();
  if (!t) return false;
  Vector3 p;
  Quaternion r;
  t->GetPositionAndRotation(p, r);
  out.position = p + r * m.targetOffsetPosition;
  out.rotation = (r * m.targetOffsetRotation).normalized();
  return true;
}

void RagdollController::ResetPose() {
  for (auto& m : muscles_) {
    Pose g;
    Rigidbody* rb = m.rigidbody.get();
    m.pinWeightMlp = 1;
    if (!rb || !Goal(m, g)) continue;
    rb->transform()->SetPositionAndRotation(g.position, g.rotation);
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
  }
}

void RagdollController::OnEnable() {
  // A pooled puppet comes back standing in its animated pose.
  ResetPose();
  auto& physics = World::Current().Service<PhysicsWorld>();
  stepToken_ = physics.beforeStep.Add([this](float dt) { Drive(dt); });
}

void RagdollController::OnDisable() {
  if (auto* physics = PhysicsWorld::Find()) physics->beforeStep.Remove(stepToken_);
  stepToken_ = 0;
  ReleaseParts();  // a puppet comes back as it was built: simulated
}

bool RagdollController::FullyPinned() const {
  if (!isAlive() || pinWeight < 1 || muscleWeight < 1) return false;
  for (const Muscle& m : muscles_)
    if (m.pinWeight < 1 || m.muscleWeight < 1 || m.pinWeightMlp < 1) return false;
  return true;
}

void RagdollController::PoseParts() {
  posedPart_.assign(muscles_.size(), 0);
  for (size_t i = 0; i < muscles_.size(); ++i)
    if (Rigidbody* rb = Driven(muscles_[i])) {
      rb->SetIsKinematic(true);
      posedPart_[i] = 1;
    }
  posed_ = true;
  FollowAnimation();
}

void RagdollController::ReleaseParts() {
  calmTime_ = 0;
  if (!posed_) return;
  posed_ = false;
  for (size_t i = 0; i < muscles_.size() && i < posedPart_.size(); ++i)
    if (Rigidbody* rb = muscles_[i].rigidbody.get(); rb && posedPart_[i]) rb->SetIsKinematic(false);
  posedPart_.assign(muscles_.size(), 0);
}

void RagdollController::FollowAnimation() {
  for (size_t i = 0; i < muscles_.size() && i < posedPart_.size(); ++i) {
    Rigidbody* rb = muscles_[i].rigidbody.get();
    Pose g;
    if (!posedPart_[i] || !rb || !Goal(muscles_[i], g)) continue;
    Transform* t = rb->transform();
    Vector3 at;
    Quaternion turned;
    t->GetPositionAndRotation(at, turned);
    if (!Near(at, g.position) || !Near(turned, g.rotation)) t->SetPositionAndRotation(g.position, g.rotation);
  }
}

bool RagdollController::isAsleep() const {
  bool any = false;
  for (const Muscle& m : muscles_) {
    Rigidbody* rb = Driven(m);
    if (!rb) continue;
    if (!rb->IsSleeping()) return false;
    any = true;
  }
  return any;
}

void RagdollController::Drive(float dt) {
  if (muscles_.empty() || dt <= 0) return;
  if (!isAlive() && isAsleep()) {
    restTime_ = 0;
    return;  // lies still: nothing to drive
  }
  if (posed_) {
    if (!FullyPinned()) ReleaseParts();  // a weight was lowered: simulate from this step on
    if (posed_) return;
  }
  bool alive = isAlive();
  // Dead: the pin is gone at once, the muscles let go of the pose over killDuration
  // and then only damp the joints, so the body folds and comes to rest.
  float hold = 1;
  if (!alive) {
    deadTime_ += dt;
    hold = killDuration > 0 ? 1.0f - Mathf::Clamp01(deadTime_ / killDuration) : 0.0f;
    if (hold <= 0) {
      // At rest long enough: asleep where it lies. Contacts and joint limits
      // would otherwise keep a limb stirring, and the body simulated, for ever.
      bool still = true;
      for (size_t i = 0; i < muscles_.size() && still; ++i)
        if (Rigidbody* rb = Driven(muscles_[i]))
          still = rb->IsSleeping() || (rb->velocity().sqrMagnitude() <= restSpeed * restSpeed &&
                                       rb->angularVelocity().sqrMagnitude() <= restSpin * restSpin);
      restTime_ = still ? restTime_ + dt : 0;
      if (restTime_ >= sleepAfter) {
        for (auto& m : muscles_)
          if (Rigidbody* rb = Driven(m)) rb->Sleep();
        restTime_ = 0;
        return;
      }
    }
  }
  float masterPin = alive ? Mathf::Clamp01(pinWeight) : 0.0f;
  float masterMuscle = Mathf::Clamp01(muscleWeight);

  std::vector<Pose>& goals = goals_;
  std::vector<char>& has = hasGoal_;
  // Held in the pose the last step aimed at, fully pinned, for poseAfter: posed from now on.
  if (FullyPinned() && goals.size() == muscles_.size() && has.size() == muscles_.size()) {
    bool holds = true;
    for (size_t i = 0; i < muscles_.size() && holds; ++i) {
      Rigidbody* rb = muscles_[i].rigidbody.get();  // gone since the last step: nothing to hold
      holds = !has[i] || !rb || Vector3::Distance(rb->position(), goals[i].position) <= poseTolerance;
    }
    calmTime_ = holds ? calmTime_ + dt : 0;
    if (calmTime_ >= poseAfter) {
      PoseParts();
      return;
    }
  } else {
    calmTime_ = 0;
  }
  goals.resize(muscles_.size());
  has.resize(muscles_.size());
  for (size_t i = 0; i < muscles_.size(); ++i) has[i] = Goal(muscles_[i], goals[i]) && Driven(muscles_[i]);

  // A pinned body far from its animation (moved by game code, stuck behind a wall) jumps back whole.
  if (masterPin > 0)
    for (size_t i = 0; i < muscles_.size(); ++i)
      if (has[i] && muscles_[i].pinWeightMlp >= 1 &&
          Vector3::Distance(muscles_[i].rigidbody->position(), goals[i].position) > teleportDistance) {
        ResetPose();
        return;
      }

  for (size_t i = 0; i < muscles_.size(); ++i) {
    Muscle& m = muscles_[i];
    m.pinWeightMlp = std::min(1.0f, m.pinWeightMlp + std::max(regainPinSpeed, 0.0f) * dt);
    if (!has[i]) continue;
    Rigidbody* rb = m.rigidbody.get();
    const Muscle* p = m.parent >= 0 && has[m.parent] ? &muscles_[m.parent] : nullptr;
    float partMuscle = masterMuscle * Mathf::Clamp01(m.muscleWeight);

    if (!alive && hold <= 0) {
      // Bodies this slow are left to the simulation, which puts them to sleep.
      Vector3 w = rb->angularVelocity();
      if (!p || rb->IsSleeping() || (w.sqrMagnitude() < 1.0f && rb->velocity().sqrMagnitude() < 0.64f)) continue;
      Vector3 pw = p->rigidbody->angularVelocity();
      Vector3 next = w + (pw - w) * Mathf::Clamp01(partMuscle * deadMuscleDamper);
      if ((next - w).sqrMagnitude() > 1e-6f) rb->SetAngularVelocity(next);
      continue;
    }

    float pin = masterPin * Mathf::Clamp01(m.pinWeight) * m.pinWeightMlp;
    float wPin = Mathf::Clamp01(pin * partMuscle);
    float wMuscle = Mathf::Clamp01(partMuscle * hold * Mathf::Lerp(unpinnedMuscleWeight, 1.0f, m.pinWeightMlp));
    const Pose& g = goals[i];

    if (wPin > 0) {
      Vector3 v = rb->velocity();
      Vector3 want = (g.position - rb->position()) / dt;
      if (rb->useGravity()) want -= Physics::gravity * dt;  // the step adds it back
      rb->SetVelocity(v + (want - v) * wPin);
    }

    Quaternion turnTo = g.rotation;
    float wTurn = wPin;
    if (p) {
      // Keep the animated angle to the parent part as it is now; pinning leans on the world pose.
      Quaternion rel = goals[m.parent].rotation.Inverse() * g.rotation;
      Quaternion relGoal = p->rigidbody->transform()->rotation() * rel;
      turnTo = Quaternion::Slerp(relGoal, g.rotation, pin);
      wTurn = wMuscle;
    }
    if (wTurn > 0) {
      Vector3 w = rb->angularVelocity();
      Vector3 want = TurnVelocity(rb->transform()->rotation(), turnTo, dt);
      rb->SetAngularVelocity(w + (want - w) * wTurn);
    }
  }
}

void RagdollController::LateUpdate() {
  // Posed parts stand where this frame's animation puts them.
  if (posed_) FollowAnimation();
  float w = Mathf::Clamp01(mappingWeight);
  // A visual whose part (and, while blended, target) did not move since the last
  // mapping at this weight is where it was put: a body lying asleep costs no pose reads.
  const uint64_t since = w == mappedWeight_ ? mappedAt_ : 0;
  mappedWeight_ = w;
  for (auto& m : muscles_) {
    Transform* v = m.visual.get();
    Rigidbody* rb = m.rigidbody.get();
    if (!v || !rb) continue;
    Transform* t = rb->transform();
    if (since && !v->ChangedSince(since) && (v->parent() == t || !t->ChangedSince(since)) &&
        (w >= 1 || !m.target || !m.target->ChangedSince(since)))
      continue;
    Vector3 pos;
    Quaternion rot;
    t->GetPositionAndRotation(pos, rot);
    Pose g;
    if (w < 1 && Goal(m, g)) {
      pos = Vector3::Lerp(g.position, pos, w);
      rot = Quaternion::Slerp(g.rotation, rot, w);
    }
    Vector3 vp = pos + rot * m.visualOffsetPosition;
    Quaternion vr = rot * m.visualOffsetRotation;
    // Writing only on change keeps a mapped (w = 1) visual child from stirring the physics sync.
    Vector3 at;
    Quaternion turned;
    v->GetPositionAndRotation(at, turned);
    if (!Near(at, vp) || !Near(turned, vr)) v->SetPositionAndRotation(vp, vr);
  }
  mappedAt_ = Transform::changeStamp();
}

}  // namespace bb
