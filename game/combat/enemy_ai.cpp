// The skeleton's two routines: detection and the state table.
#include "game/combat/enemy.h"
#include "game/state/my_data.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/nav/nav_mesh_agent.h"

using namespace bb;
using namespace EnemyCommon;

bool Enemy::InAttackReach() {
  GameObject* player = Player(m_Player);
  if (!player) return false;
  float d2 = (player->transform()->position() - transform()->position()).sqrMagnitude();
  return d2 <= attackDistSqrd && CanShootPlayer(EyePoint());
}

Routine Enemy::CheckFindPlayer() {
  co_await WaitForSeconds{0.5f};
  while (true) {
    if (GameObject* player = Player(m_Player)) {
      Vector3 toPlayer = player->transform()->position() - transform()->position();
      if (toPlayer.sqrMagnitude() < static_cast<float>(viewRangeSqrd) && CanShootPlayer(EyePoint())) {
        if (MyData::hasFindPlayer) {
          hasFindPlayer = true;
          myCurrentState = CurrentState::Trace;
        } else if (Vector3::Angle(transform()->forward(), toPlayer) <= static_cast<float>(viewAngle / 2)) {
          hasFindPlayer = true;
          MyData::hasFindPlayer = true;
          myCurrentState = CurrentState::Trace;
        }
      }
    }
    if (isDie || isGameOver || hasFindPlayer) co_return;
    co_await WaitForSeconds{0.5f};
  }
}

Routine Enemy::DoAIAction() {
  while (!isGameOver && !isDie) {
    switch (myCurrentState) {
      case CurrentState::None:
        StopAgent();
        break;
      case CurrentState::Guard: {
        co_await WaitForSeconds{0.2f};
        int r = Random::RangeInt(1, 3);
        if (FlatDistance(transform()->position(), myTargetPos) <= static_cast<float>(r)) {
          StopAgent();
          Trigger(isIdleId);
          co_await WaitForSeconds{1.0f};
          int pick = PickPointIndex(CoverNodeTransforms);
          if (pick > 0 && CoverNodeTransforms[static_cast<size_t>(pick)]) {
            randomY = pick;
            myTargetPos = CoverNodeTransforms[static_cast<size_t>(pick)]->position();
            if (myAgent && myAgent->isActiveAndEnabled()) myAgent->SetDestination(myTargetPos);
          }
          Trigger(isWalkId);
          ResumeAgent();
          if (myAgent) myAgent->speed = walkSpeed;
        }
        break;
      }
      case CurrentState::SeePlayer:
        break;
      case CurrentState::Trace: {
        if (myAgent) myAgent->stoppingDistance = 2.5f;
        if (GameObject* player = Player(m_Player)) myTargetPos = player->transform()->position();
        co_await WaitForSeconds{0.2f};
        if (myAgent) {
          myAgent->speed = runSpeed;
          if (myAgent->isActiveAndEnabled()) myAgent->SetDestination(myTargetPos);
        }
        ResumeAgent();
        Trigger(isRunId);
        if (InAttackReach()) {
          StopAgent();
          Trigger(isIdleId);
          myCurrentState = CurrentState::Attack;
        }
        break;
      }
      case CurrentState::Attack: {
        if (InAttackReach()) {
          StopAgent();
          if (GameObject* player = Player(m_Player)) transform()->LookAt(player->transform()->position());
          Trigger(isAttackId);
        } else {
          Trigger(isIdleId);
          myCurrentState = CurrentState::Trace;
        }
        if (MyData::isPlayerDie && !MyData::isPlayerReborn) {
          myCurrentState = CurrentState::PlayerDie;
        } else if (MyData::isPlayerReborn && !hasSetPlayerRebornState) {
          myCurrentState = CurrentState::PlayerReborn;
          hasSetPlayerRebornState = true;
        }
        break;
      }
      case CurrentState::PlayerDie:
        co_await WaitForSeconds{0.2f};
        StopAgent();
        Trigger(isIdleId);
        if (MyData::isPlayerReborn) myCurrentState = CurrentState::PlayerReborn;
        break;
      case CurrentState::Die:
        break;
      case CurrentState::PlayerReborn:
        co_await WaitForSeconds{0.2f};
        ResumeAgent();
        Trigger(isIdleId);
        myCurrentState = CurrentState::Trace;
        break;
    }
    co_await NextFrame{};
  }
}
