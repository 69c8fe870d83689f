// The spider's two routines: detection and the state table.
#include "game/combat/spider_ai.h"
#include "game/state/my_data.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/nav/nav_mesh_agent.h"

using namespace bb;
using namespace EnemyCommon;

bool SpiderAI::InAttackReach() {
  GameObject* player = Player(m_Player);
  if (!player) return false;
  float d2 = (player->transform()->position() - transform()->position()).sqrMagnitude();
  return d2 <= attackDistSqrd && CanShootPlayer(EyePoint());
}

Routine SpiderAI::CheckFindPlayer() {
  co_await WaitForSeconds{0.5f};
  while (true) {
    if (GameObject* player = Player(m_Player)) {
      Vector3 toPlayer = player->transform()->position() - transform()->position();
      if (toPlayer.sqrMagnitude() < viewRangeSqrd && CanShootPlayer(EyePoint())) {
        if (MyData::hasFindPlayer) {
          hasFindPlayer = true;
          myCurrentState = CurrentState::Trace;
        } else if (Vector3::Angle(transform()->forward(), toPlayer) <= viewAngle * 0.5f) {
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

Routine SpiderAI::DoAIAction() {
  while (!isGameOver && !isDie) {
    switch (myCurrentState) {
      case CurrentState::None:
        StopAgent();
        Trigger(idleId);
        break;
      case CurrentState::Guard: {
        Trigger(walkId);
        co_await WaitForSeconds{0.2f};
        int r = Random::RangeInt(1, 3);
        if (FlatDistance(transform()->position(), myTargetPos) <= static_cast<float>(r)) {
          StopAgent();
          Trigger(idleId);
          co_await WaitForSeconds{1.0f};
          PickCoverPoint();
          Trigger(walkId);
          ResumeAgent();
        }
        break;
      }
      case CurrentState::Trace: {
        if (myAgent) myAgent->stoppingDistance = 1.8f;
        if (GameObject* player = Player(m_Player)) myTargetPos = player->transform()->position();
        co_await WaitForSeconds{0.2f};
        if (myAgent && myAgent->isActiveAndEnabled()) myAgent->SetDestination(myTargetPos);
        ResumeAgent();
        Trigger(walkId);
        if (InAttackReach()) {
          StopAgent();
          Trigger(idleId);
          myCurrentState = CurrentState::Attack;
        }
        break;
      }
      case CurrentState::Attack: {
        if (InAttackReach()) {
          StopAgent();
          if (GameObject* player = Player(m_Player)) transform()->LookAt(player->transform()->position());
          if (myAnimator) myAnimator->SetFloat(randomAttackId, Random::Value() < 0.5f ? 0.0f : 1.0f);
          Trigger(attackId);
        } else {
          Trigger(idleId);
          myCurrentState = CurrentState::Trace;
        }
        if (MyData::isPlayerDie && !MyData::isPlayerReborn) {
          myCurrentState = CurrentState::PlayerDie;
        } else if (MyData::isPlayerReborn && !hasSetPlayerRebornState) {
          myCurrentState = CurrentState::PlayerReborn;
          hasSetPlayerRebornState = true;
        }
        co_await WaitForSeconds{3.0f};
        break;
      }
      case CurrentState::PlayerDie:
        co_await WaitForSeconds{0.2f};
        StopAgent();
        Trigger(idleId);
        if (MyData::isPlayerReborn) myCurrentState = CurrentState::PlayerReborn;
        break;
      case CurrentState::Die:
        break;
      case CurrentState::PlayerReborn:
        co_await WaitForSeconds{0.2f};
        ResumeAgent();
        Trigger(idleId);
        myCurrentState = CurrentState::Trace;
        break;
    }
    co_await NextFrame{};
  }
}
