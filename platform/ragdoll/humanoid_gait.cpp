#include "platform/ragdoll/humanoid_gait.h"

#include <algorithm>
#include <cmath>

namespace bb {

void HumanoidGait::Start() { lastPosition_ = transform()->position(); }

void HumanoidGait::Turn(HumanoidPart part, float degreesAboutX) {
  Transform* b = bones[static_cast<int>(part)].get();
  if (!b) return;
  // Unchanged, the bone is left alone: a figure standing still (or a dead one) stirs no pose caches.
  Quaternion q = Quaternion::AngleAxis(degreesAboutX, Vector3::right());
  if (!(b->localRotation() == q.normalized())) b->SetLocalRotation(q);
}

void HumanoidGait::LateUpdate() {
  float dt = Time::deltaTime;
  Vector3 pos = transform()->position();
  Vector3 moved = pos - lastPosition_;
  lastPosition_ = pos;
  if (dt <= 0) return;
  moved.y = 0;
  float measured = moved.magnitude() / dt;
  if (measured > 50) measured = 0;  // a teleport, not a walk
  // Eased so a stop settles over a few frames instead of snapping.
  speed_ += (measured - speed_) * Mathf::Clamp01(dt * 10);
  if (measured == 0 && speed_ < 0.01f) speed_ = 0;  // settled: the rest pose, not ever smaller swings
  float amount = fullSpeed > 0 ? Mathf::Clamp01(speed_ / fullSpeed) : 0.0f;
  if (strideLength > 0) phase_ = Mathf::Repeat(phase_ + speed_ * dt / strideLength * 2 * Mathf::PI, 2 * Mathf::PI);
  // Standing (or dead) with nothing playing: the bones were put at rest and stay there.
  const bool rest = amount == 0 && strike_ <= 0 && flinch_ <= 0;
  if (rest && atRest_) return;
  atRest_ = rest;
  float s = std::sin(phase_), c = std::cos(phase_);
  // A leg forward is a negative turn about +X; a knee bends with a positive one.
  Turn(HumanoidPart::UpperLegL, -legSwing * amount * s);
  Turn(HumanoidPart::UpperLegR, legSwing * amount * s);
  Turn(HumanoidPart::LowerLegL, kneeBend * amount * std::max(0.0f, c));
  Turn(HumanoidPart::LowerLegR, kneeBend * amount * std::max(0.0f, -c));
  Turn(HumanoidPart::UpperArmL, armSwing * amount * s);
  Turn(HumanoidPart::UpperArmR, -armSwing * amount * s);
  Turn(HumanoidPart::LowerArmL, -15 * amount);
  Turn(HumanoidPart::LowerArmR, -15 * amount);
  float spine = 4 * amount, head = 0;
  if (strike_ > 0 && strikeSeconds > 0) {
    // Wind up over the head, then chop down past the hip, leaning into it.
    strike_ = std::max(0.0f, strike_ - dt);
    float t = 1 - strike_ / strikeSeconds;
    float arm = t < 0.4f ? -165 * (t / 0.4f) : -165 + 195 * ((t - 0.4f) / 0.6f);
    Turn(HumanoidPart::UpperArmR, arm);
    Turn(HumanoidPart::LowerArmR, -35 * (1 - t));
    spine += 18 * std::sin(Mathf::PI * t);
  }
  if (flinch_ > 0 && flinchSeconds > 0) {
    flinch_ = std::max(0.0f, flinch_ - dt);
    float k = flinch_ / flinchSeconds;  // strongest at the hit
    spine -= 22 * k;
    head -= 30 * k;
    Turn(HumanoidPart::UpperArmL, 35 * k);
    if (strike_ <= 0) Turn(HumanoidPart::UpperArmR, 35 * k);
  }
  Turn(HumanoidPart::Spine, spine);
  Turn(HumanoidPart::Head, head);
}

}  // namespace bb
