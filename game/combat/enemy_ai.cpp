// The skeleton's two routines: detection and the state table.
#include "game/combat/enemy.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/my_data.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/nav/nav_mesh_agent.h"

using namespace bb;
using namespace EnemyCommon;

// A successful look ends the routine in the same pass, because hasFindPlayer is tested after the
// look. DoAIAction then meets the Trace state on its next pass.
Routine Enemy::CheckFindPlayer() {
  co_await WaitForSeconds{0.5f};
  while (true) {
    if (GameObject* player = Player(m_Player)) {
      // The cone's half is whole-number halving: 170 gives 85.
      if (SpotPlayer(transform(), player->transform()->position(), static_cast<float>(viewRangeSqrd),
                     static_cast<float>(viewAngle / 2), [this] { return CanShootPlayer(EyePoint()); })) {
        hasFindPlayer = true;
        myCurrentState = CurrentState::Trace;
      }
    }
    if (isDie || isGameOver || hasFindPlayer) co_return;
    co_await WaitForSeconds{0.5f};
  }
}

// Runs one state per pass; states change by writing myCurrentState, which CheckFindPlayer and the
// message handlers write too. The death and game-over flags are read again after each wait inside
// a state, since either can change while the routine is suspended.
Routine Enemy::DoAIAction() {
  while (!isGameOver && !isDie) {
    switch (myCurrentState) {
      case CurrentState::None: StopAgent(myAgent.get()); break;
      case CurrentState::Guard: {
        co_await WaitForSeconds{0.2f};
        if (isDie || isGameOver) co_return;
        int r = Random::RangeInt(1, 3);
        // The arrival radius is drawn anew on each pass, from 1 to 3: at a distance of 2, a draw
        // of 1 keeps it walking and a draw of 2 lets it stop.
        if (FlatDistance(transform()->position(), myTargetPos) <= static_cast<float>(r)) {
          StopAgent(myAgent.get());
          Trigger(isIdleId);
          co_await WaitForSeconds{1.0f};
          if (isDie || isGameOver) co_return;
          if (Transform* at = PickPoint(CoverNodeTransforms, randomY)) {
            myTargetPos = at->position();
            SetDestination(myAgent.get(), myTargetPos);
          }
          Trigger(isWalkId);
          ResumeAgent(myAgent.get());
          if (myAgent) myAgent->speed = walkSpeed;
        }
        break;
      }
      case CurrentState::SeePlayer: break;
      case CurrentState::Trace: {
        // Shorter than the default attack distance of 2.8, so an agent that halts by itself at 2.5
        // is already close enough to attack.
        if (myAgent) myAgent->stoppingDistance = 2.5f;
        // Read before the wait, so the agent is sent to where the player stood 0.2 seconds
        // earlier.
        if (GameObject* player = Player(m_Player)) myTargetPos = player->transform()->position();
        co_await WaitForSeconds{0.2f};
        if (isDie || isGameOver) co_return;
        if (myAgent) myAgent->speed = runSpeed;
        SetDestination(myAgent.get(), myTargetPos);
        ResumeAgent(myAgent.get());
        Trigger(isRunId);
        if (InAttackReach()) {
          StopAgent(myAgent.get());
          Trigger(isIdleId);
          myCurrentState = CurrentState::Attack;
        }
        break;
      }
      case CurrentState::Attack: {
        if (!Tovo_GameUI::EnemiesMayAttack()) {
          // The level is passed: stand by until the next one starts.
          StopAgent(myAgent.get());
          Trigger(isIdleId);
        } else if (InAttackReach()) {
          StopAgent(myAgent.get());
          if (GameObject* player = Player(m_Player)) transform()->LookAt(player->transform()->position());
          Trigger(isAttackId);
        } else {
          Trigger(isIdleId);
          myCurrentState = CurrentState::Trace;
        }
        // Comes last so that the player's death or revival overrides the choice above: a fall back
        // to Trace becomes PlayerDie if the player is dead and not revived.
        FollowPlayerLife(myCurrentState, hasSetPlayerRebornState);
        break;
      }
      case CurrentState::PlayerDie:
        co_await WaitForSeconds{0.2f};
        if (isDie || isGameOver) co_return;
        StopAgent(myAgent.get());
        Trigger(isIdleId);
        if (MyData::isPlayerReborn) myCurrentState = CurrentState::PlayerReborn;
        break;
      case CurrentState::Die: break;
      case CurrentState::PlayerReborn:
        co_await WaitForSeconds{0.2f};
        if (isDie || isGameOver) co_return;
        ResumeAgent(myAgent.get());
        Trigger(isIdleId);
        myCurrentState = CurrentState::Trace;
        break;
    }
    // Attack, None, SeePlayer and Die have no wait of their own, so without this one the loop
    // would never give the frame back.
    co_await NextFrame{};
  }
}
