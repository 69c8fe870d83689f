/*
 * Carries a pooled skeleton through one life. OnEnable resets its state, places it and joins the
 * level's events; damage leads to Die, which reports the death and despawns it; OnDisable leaves
 * the events again.
 */
#include "game/combat/provisional_skeleton.h"

#include "game/combat/point_pick.h"
#include "game/level/tovo_game_ui.h"
#include "game/util/my_pool_manager.h"
#include "platform/fps/messages.h"

using namespace bb;

void ProvisionalSkeleton::OnEnable() {
  currentHealth = maxHealth;
  isDead = false;
  isMoving = false;
  // Without a cover point it stays where it was spawned.
  if (Transform* at = PickPointBelowTagged("CoverNodeRoot")) transform()->SetPosition(at->position());
  if (Tovo_GameUI* ui = Tovo_GameUI::Instance.get()) {
    // Remembered because the token belongs to this controller's event, and Instance may have
    // changed by OnDisable.
    startMoveSource_ = ui;
    startMoveToken_ = ui->OnEnemyStartMove.Add([this] { isMoving = true; });
  }
  gameOverToken_ = Tovo_GameUI::OnGameOver.Add([this] { isMoving = false; });
}

void ProvisionalSkeleton::OnDisable() {
  if (auto* ui = static_cast<Tovo_GameUI*>(startMoveSource_.get())) ui->OnEnemyStartMove.Remove(startMoveToken_);
  startMoveSource_.reset();
  Tovo_GameUI::OnGameOver.Remove(gameOverToken_);
  startMoveToken_ = gameOverToken_ = 0;
}

void ProvisionalSkeleton::OnMessage(std::string_view message, const MessageArg& arg) {
  if (message != msg::Damage) return;
  // A float amount loses its fraction, so 19.9 deals 19; other argument types are ignored.
  if (const int* d = ArgInt(arg))
    DoDamage(*d);
  else if (const float* f = ArgFloat(arg))
    DoDamage(static_cast<int>(*f));
}

void ProvisionalSkeleton::DoDamage(int damage) {
  if (isDead) return;
  currentHealth -= damage;
  if (currentHealth <= 0) Die();
}

void ProvisionalSkeleton::Die() {
  if (isDead) return;
  // Set before the report and the despawn, so damage arriving during either cannot count the death
  // twice.
  isDead = true;
  currentHealth = 0;
  if (Tovo_GameUI* ui = Tovo_GameUI::Instance.get()) ui->OnEnemyDie();
  MyPoolManager::Despawn(gameObject());
}
