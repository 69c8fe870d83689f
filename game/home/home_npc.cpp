/*
 * A flag set by a one-second coroutine gates the walk in Update, which re-aims and steps each
 * frame until the trigger clears the flag.
 */
#include "game/home/home_npc.h"

#include "game/util/tovo_utility.h"
#include "platform/engine/physics/collider.h"

void HomeNPC::OnEnable() {
  // Every enable starts with the waiting second, also one that interrupts a walk.
  CanGo = false;
  FaceTarget();
  StartCoroutine(RunToTarget(), "RunToTarget");
}

bb::Routine HomeNPC::RunToTarget() {
  co_await bb::WaitForSeconds{1};
  CanGo = true;
}

void HomeNPC::FaceTarget() {
  if (!TargetPos) return;
  bb::Vector3 target = TargetPos->position();
  // Taking the walker's own height keeps LookAt level, so a higher or lower target does not tilt
  // it.
  target.y = transform()->position().y;
  if ((target - transform()->position()).sqrMagnitude() < 1e-8f) return;  // already there: keep the heading
  transform()->LookAt(target);
}

void HomeNPC::Update() {
  if (!CanGo) return;
  FaceTarget();
  // Scaled by frame time: at Speed 3, a 0.02 s frame moves 0.06 units.
  transform()->Translate(transform()->forward() * (Speed * bb::Time::deltaTime), bb::Space::World);
  if (myAnimator) myAnimator->SetBool("IsRun", true);
}

void HomeNPC::OnTriggerEnter(bb::Collider* other) {
  if (!other || other->gameObject()->name != "TargetPos") return;
  CanGo = false;
  if (myAnimator) myAnimator->SetBool("IsDance", true);
  Tovo_Utility::Activate(playBtn.get(), true);
}
