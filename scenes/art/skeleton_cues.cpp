/*
 * Compares each frame with the last: entering "Shoot" strikes once, and a health drop that leaves
 * some health flinches.
 */
#include "scenes/art/skeleton_cues.h"

void SkeletonCues::Update() {
  if (!gait) return;
  if (animator && animator->enabled()) {
    const bool shooting = animator->GetCurrentAnimatorStateInfo().IsName("Shoot");
    if (shooting && !shooting_) gait->Strike();
    shooting_ = shooting;
  }
  if (enemy) {
    // health_ starts at -1, so the first frame only records a value.
    if (health_ >= 0 && enemy->currentHealth < health_ && enemy->currentHealth > 0) gait->Flinch();
    health_ = enemy->currentHealth;
  }
}
