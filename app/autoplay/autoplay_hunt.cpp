// The bot's fighting: pick the nearest live skeleton, turn to it, shoot while
// it is in sight, reload and switch guns like a player; teleport closer when
// it stays out of sight (a QA shortcut the bot is allowed).
#include "app/autoplay/autoplay.h"
#include "app/drive/object_find.h"
#include "app/drive/player_access.h"
#include "platform/engine/app/input.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/ui/camera.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_event_handler.h"
#include "platform/fps/player_input.h"

namespace {

bool IsPartOf(const bb::Transform* t, const bb::GameObject& target) {
  for (; t; t = t->parent())
    if (t == target.transform()) return true;
  return false;
}

bb::Vector3 EyeOf(const bb::PlayerController& p) {
  if (bb::Camera* cam = bb::Camera::main()) return cam->transform()->position();
  return p.transform()->position() + bb::Vector3{0, 0.6f, 0};
}

}  // namespace

void Autoplay::Hunt() {
  bb::PlayerController* player = drive::FindPlayer();
  bb::PlayerInput* in = drive::PlayerInputOf(player);
  if (!player || !in) return;
  double now = bb::Time::unscaledTimeD;
  in->held = {};

  auto* ev = bb::FindObjectOfType<bb::PlayerEventHandler>();
  int loaded = ev ? ev->CurrentWeaponAmmoCount() : 1;
  int reserve = ev ? ev->CurrentWeaponClipCount() : 1;
  if (loaded == 0 && now >= nextKey_) {
    // An empty magazine: reload when there is ammunition, else draw the next gun.
    bb::Input::TapKey(reserve > 0 ? bb::KeyCode::R : bb::KeyCode::Q);
    nextKey_ = now + 1.0;
  }

  bb::Vector3 me = player->transform()->position();
  bb::GameObject* target = drive::NearestLive("skeletonTemplate", me);
  if (!target && loaded == 0 && reserve == 0) target = drive::NearestLive("crateGetBulletTemplate", me);
  if (!target) {
    target_ = {};
    return;
  }
  if (target != target_.get()) {
    target_ = bb::Ref<bb::GameObject>(target);
    sinceSight_ = 0;
  }

  drive::LookAtObject(*target);
  bb::Vector3 aim = drive::CenterOf(*target);
  bb::RaycastHit hit;
  int own = player->gameObject()->layer;
  int mask = own == 0 ? bb::LayerMask::Everything : bb::LayerMask::Everything & ~(1 << own);
  bool inSight = !bb::Physics::Linecast(EyeOf(*player), aim, hit, mask) ||
                 (hit.collider && IsPartOf(hit.collider->transform(), *target));
  float distance = bb::Vector3::Distance(me, drive::FeetOf(*target));
  if (inSight) {
    sinceSight_ = 0;
    in->held.fire = loaded > 0;
    // Close in on far targets; spray loses to distance.
    if (distance > 12) in->held.move.y = 1;
  } else {
    sinceSight_ += bb::Time::unscaledDeltaTime;
    in->held.move.y = 1;
  }
  if ((sinceSight_ > 2.0 || distance > 25) && now >= nextTeleport_) {
    drive::TeleportNear(*target, 6);
    nextTeleport_ = now + 3.0;
    sinceSight_ = 0;
  }
}
