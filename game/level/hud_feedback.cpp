/*
 * Turns combat events into short timers that LateUpdate draws. A handler sets the time left and a
 * fresh flag; LateUpdate lowers the timer, except in the first frame after the event, and turns
 * what is left into alpha. Crosshair, vignette and reload bar need no event: they are read each
 * frame from the player's current gun and damage handler.
 */
#include "game/level/hud_feedback.h"

#include <algorithm>
#include <cmath>

#include "game/util/sound_manager.h"
#include "platform/engine/app/haptics.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_damage_handler.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_handler.h"
#include "platform/fps/weapon_reloader.h"
#include "platform/fps/weapon_shooter.h"

using namespace bb;

namespace {
Color MarkerColor(HitKind k) {
  switch (k) {
    case HitKind::Kill: return Color{1, 0.2f, 0.15f, 1};
    case HitKind::Head: return Color{1, 0.85f, 0.2f, 1};
    case HitKind::Body: break;
  }
  return Color::white();
}
}  // namespace

void HudFeedback::OnEnable() {
  // The handlers test this Ref, so an event that arrives after the component is gone does nothing.
  Ref<HudFeedback> self(this);
  hitToken_ = CombatFeedback::PlayerHit.Add([self](HitKind k) {
    if (self) self->OnHit(k);
  });
  damageToken_ = CombatFeedback::PlayerDamagedFrom.Add([self](Vector3 from) {
    if (self) self->OnDamagedFrom(from);
  });
}

void HudFeedback::OnDisable() {
  CombatFeedback::PlayerHit.Remove(hitToken_);
  CombatFeedback::PlayerDamagedFrom.Remove(damageToken_);
}

WeaponHandler* HudFeedback::weapons() const { return player ? player->GetComponent<WeaponHandler>() : nullptr; }
PlayerDamageHandler* HudFeedback::damage() const {
  return player ? player->GetComponent<PlayerDamageHandler>() : nullptr;
}

// Keeping the stronger mark relies on HitKind ranking Body below Head below Kill. The sound
// follows the new hit's own kind.
void HudFeedback::OnHit(HitKind kind) {
  // A kill or a head hit is not overwritten by the body hit of the same burst.
  if (markerLeft_ <= 0 || kind >= markerKind_) markerKind_ = kind;
  markerLeft_ = markerSeconds;
  markerFresh_ = true;
  const AudioClipPtr& clip = kind == HitKind::Kill ? killSound : kind == HitKind::Head ? headSound : hitSound;
  SoundManager::PlaySound(clip);
}

int HudFeedback::SegmentFor(Vector3 at, float yawDegrees, Vector3 from) {
  // With x first, atan2 gives 0 along +z and grows clockwise. Facing yaw 90 with the attacker at
  // +z, the bearing is -90, which repeats to 270 and gives 270 / 45 = 6, the left. A bearing of
  // 350 rounds to 8, and the remainder brings it back to 0.
  Vector3 d = from - at;
  // An attacker straight above or below has no bearing, so ahead is used.
  if (std::fabs(d.x) < 1e-4f && std::fabs(d.z) < 1e-4f) return 0;
  float bearing = std::atan2(d.x, d.z) * Mathf::Rad2Deg - yawDegrees;  // clockwise from ahead
  int i = static_cast<int>(std::lround(Mathf::Repeat(bearing, 360) / 45.0f)) % 8;
  return i;
}

void HudFeedback::OnDamagedFrom(Vector3 from) {
  if (!player) return;
  Transform* t = player->transform();
  auto* controller = player->GetComponent<PlayerController>();
  float yaw = controller ? controller->yaw() : t->eulerAngles().y;
  int i = SegmentFor(t->position(), yaw, from);
  Haptics::Play(HapticType::MediumImpact);  // a connected gamepad rumbles
  segmentLeft_[i] = damageSeconds;
  segmentFresh_[i] = true;
}

// Every hit starts from damageSeconds, so the segment with the most time left is the latest; a tie
// goes to the lower index.
int HudFeedback::litSegment() const {
  int best = -1;
  for (int i = 0; i < 8; ++i)
    if (segmentLeft_[i] > 0 && (best < 0 || segmentLeft_[i] > segmentLeft_[best])) best = i;
  return best;
}

void HudFeedback::LateUpdate() {
  const float dt = Time::deltaTime;
  Weapon* gun = nullptr;
  if (WeaponHandler* w = weapons()) gun = w->CurrentWeapon();
  WeaponShooter* shooter = gun ? gun->GetComponent<WeaponShooter>() : nullptr;
  WeaponReloader* reloader = gun ? gun->GetComponent<WeaponReloader>() : nullptr;

  // Crosshair: the gun's spread, opened further for a moment by each shot.
  float bloom = 0;
  // Bloom fades in a straight line: halfway through bloomSeconds it adds 5 of its 10. With a
  // spread of 2 degrees the gap is then 8 + 12 + 5 = 25.
  if (shooter && bloomSeconds > 0)
    bloom = bloomGap * Mathf::Clamp01(1 - static_cast<float>(Time::timeD - shooter->lastShotAt()) / bloomSeconds);
  gap_ = armGap + (shooter ? shooter->projectileSpread * gapPerDegree : 0) + bloom;
  const Vector2 dirs[4] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
  for (int i = 0; i < 4; ++i)
    if (RectTransform* rt = arms[i].get()) {
      float half = (i < 2 ? rt->sizeDelta.y : rt->sizeDelta.x) / 2;
      rt->anchoredPosition = dirs[i] * (gap_ + half);
    }
  if (crosshair) crosshair->SetActive(gun != nullptr);

  // Shown whole in the frame of the hit, however long that frame was.
  if (!markerFresh_) markerLeft_ = std::max(0.0f, markerLeft_ - dt);
  markerFresh_ = false;
  Color mc = MarkerColor(markerKind_);
  mc.a = markerSeconds > 0 ? Mathf::Clamp01(markerLeft_ / markerSeconds) : 0;
  for (auto& m : hitMarker)
    if (m)
      if (GameObject* go = m->gameObject()) {
        go->GetComponentsInChildren<Image>(markerParts_, true);
        for (Image* part : markerParts_) part->color = mc;
      }

  for (int i = 0; i < 8; ++i) {
    if (!segmentFresh_[i]) segmentLeft_[i] = std::max(0.0f, segmentLeft_[i] - dt);
    segmentFresh_[i] = false;
    if (Image* s = damageSegments[i].get()) s->color.a = 0.85f * Mathf::Clamp01(segmentLeft_[i] / damageSeconds);
  }

  // Deeper red as health falls, a flash with each hit.
  float a = 0;
  // Half health gives 0.45 * 0.5 = 0.225 before the flash is added; the maxHealth test avoids a
  // division by zero.
  if (PlayerDamageHandler* d = damage(); d && d->maxHealth > 0)
    a = 0.45f * Mathf::Clamp01(1 - d->currentHealth / d->maxHealth) + 0.35f * d->damageFlash();
  vignetteAlpha_ = Mathf::Clamp01(a);
  for (int i = 0; i < 8; ++i)
    if (Image* v = vignette[i].get()) v->color.a = vignetteAlpha_ * (i % 2 == 0 ? 0.8f : 0.45f);

  const bool reloading = reloader && reloader->isReloading();
  if (reloadBar) reloadBar->SetActive(reloading);
  if (reloading && reloadFill) reloadFill->fillAmount = reloader->reloadProgress();
}
