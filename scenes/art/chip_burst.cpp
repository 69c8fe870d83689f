/*
 * Plays a short burst of chips and dust with its own simple motion. BuildChipBurst makes the child
 * objects once; each OnEnable restarts the clock and draws new velocities and spins, from which
 * Update moves, shrinks and fades them. Nothing here destroys the objects, so the burst can play
 * again when enabled again.
 */
#include "scenes/art/chip_burst.h"

#include <cmath>

#include "platform/engine/core/time.h"
#include "platform/engine/render/mesh_builders.h"

using namespace bb;

namespace {

// A varied but repeatable stream: no dependence on the game's seeded random numbers.
float Noise(uint32_t n) {
  n = (n ^ 61u) ^ (n >> 16);
  n *= 9u;
  n ^= n >> 4;
  n *= 0x27d4eb2du;
  n ^= n >> 15;
  return static_cast<float>(n & 0xffffu) / 65535.0f;
}

MeshHandle ChipMesh() {
  static const MeshHandle mesh = MakeMesh(BuildBevelBox({1, 0.6f, 0.8f}, 0.15f), "chip");
  return mesh;
}

// Counts the bursts so that each gets a new seed, and with it a different scatter.
uint32_t g_bursts = 0;

}  // namespace

void BuildChipBurst(GameObject& root, Color paint, float size) {
  auto* burst = root.AddComponent<ChipBurst>();
  burst->puffSize = size;
  burst->puffPaint = paint;
  GameObject* puff = GameObject::Create("puff", root.transform());
  puff->transform()->SetLocalScale(Vector3::one() * size);
  burst->puff = puff->AddComponent<MeshRenderer>(PrimitiveType::Sphere, paint, "Unlit");
  const Color chipPaint{paint.r * 0.9f, paint.g * 0.88f, paint.b * 0.82f, 1};
  for (int i = 0; i < ChipBurst::kChips; ++i) {
    GameObject* chip = GameObject::Create("chip", root.transform());
    chip->AddComponent<MeshRenderer>(ChipMesh(), chipPaint);
    burst->chips[i] = chip->transform();
  }
}

void ChipBurst::OnEnable() {
  time_ = 0;
  origin_ = transform()->position();
  chipSize_ = puffSize * 0.3f;
  const uint32_t seed = ++g_bursts * 97u;
  for (int i = 0; i < kChips; ++i) {
    // Each chip keeps to its own sixth of the circle: chip 2 with noise 0.5 leaves at 2.5 / 6 of a
    // turn, or 150 degrees.
    const float a = 6.2832f * (static_cast<float>(i) + Noise(seed + static_cast<uint32_t>(i))) / kChips;
    const float out = 0.4f + 0.6f * Noise(seed + 11u * static_cast<uint32_t>(i) + 3u);
    const float up = 0.6f + 0.8f * Noise(seed + 7u * static_cast<uint32_t>(i) + 5u);
    velocity_[i] = Vector3{std::cos(a) * out, up, std::sin(a) * out} * speed;
    position_[i] = origin_;
    spin_[i] = Quaternion::Euler(360 * Noise(seed + static_cast<uint32_t>(i) + 19u),
                                 360 * Noise(seed + 23u * static_cast<uint32_t>(i)), 0);
  }
  // Places the chips at once, so they do not show where the last burst left them.
  Update();
}

void ChipBurst::Update() {
  const float dt = Time::deltaTime;
  time_ += dt;
  // A duration of zero or less counts as finished, which also avoids dividing by zero.
  const float k = seconds > 0 ? Mathf::Clamp01(time_ / seconds) : 1.0f;
  for (int i = 0; i < kChips; ++i) {
    Transform* c = chips[i].get();
    if (!c) continue;
    velocity_[i].y -= 9.8f * dt;
    position_[i] = position_[i] + velocity_[i] * dt;
    c->SetPosition(position_[i]);
    c->SetRotation(spin_[i] * Quaternion::Euler(720 * time_, 0, 360 * time_));
    c->SetLocalScale(Vector3::one() * (chipSize_ * (1 - k)));
  }
  if (puff) {
    // Halfway, at k = 0.5, the puff is 1.3 times puffSize and its alpha 0.425 of the paint's.
    puff->transform()->SetLocalScale(Vector3::one() * (puffSize * (0.6f + 1.4f * k)));
    puff->color = {puffPaint.r, puffPaint.g, puffPaint.b, puffPaint.a * (1 - k) * 0.85f};
  }
}
