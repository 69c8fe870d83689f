#include "game/combat/enemy_melee_bullet.h"

#include "game/combat/combat_feedback.h"
#include "game/combat/combat_layers.h"
#include "game/level/tovo_game_ui.h"
#include "platform/engine/physics/collider.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/messages.h"
#include "platform/fps/surface_effects.h"

using namespace bb;

void EnemyMeleeBullet::OnMessage(std::string_view message, const MessageArg&) {
  if (message == msg::OnMessage_CanFire) OnMessage_CanFire();
}

void EnemyMeleeBullet::OnMessage_CanFire() {
  if (MeleeScan(transform(), hitScanType, Range, LayerMask, myRay, myHit) && myHit.collider) {
    GameObject* struck = myHit.collider->gameObject();
    SurfaceEffects::Get().SpawnHitEffect(ImpactEvent, myHit.point, myHit.normal, struck);
    // A blow already under way when the level was passed lands harmlessly.
    if (struck->layer == CombatLayers::Of("LocalPlayer") && Tovo_GameUI::EnemiesMayAttack()) {
      struck->SendMessage(msg::Damage, damage);
      // The blow starts at the attacker's muzzle or hand: the display points there.
      CombatFeedback::PlayerDamagedFrom.Raise(myRay.origin);
    }
  }
  StartCoroutine(DestroyNextFrame(), "DestroyNextFrame");
}

Routine EnemyMeleeBullet::DestroyNextFrame() {
  co_await NextFrame{};
  FpsDespawn(gameObject());
}
