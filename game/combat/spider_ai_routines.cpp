// The spider's two routines: detection and the state table.
#include "game/combat/spider_ai.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/my_data.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/nav/nav_mesh_agent.h"

using namespace bb;
using namespace EnemyCommon;

// Looks for the player every half second and ends at the first sighting, so it cannot push a
// spider that is already attacking back to Trace. DoDamageMessage stops it early for the same
// reason.
Routine SpiderAI::CheckFindPlayer() {
  co_await WaitForSeconds{0.5f};
  while (true) {
    if (GameObject* player = Player(m_Player)) {
      // The cone is passed as a half angle: viewAngle 120 becomes 60.
      if (SpotPlayer(transform(), player->transform()->position(), viewRangeSqrd, viewAngle * 0.5f,
                     [this] { return CanShootPlayer(EyePoint()); })) {
        hasFindPlayer = true;
        myCurrentState = CurrentState::Trace;
      }
    }
    if (isDie || isGameOver || hasFindPlayer) co_return;
    co_await WaitForSeconds{0.5f};
  }
}

// Runs one state per pass. Each wait inside a state is followed by a new test of isDie and
// isGameOver, since either can change while the routine sleeps.
Routine SpiderAI::DoAIAction() {
  while (!isGameOver && !isDie) {
    switch (myCurrentState) {
      case CurrentState::None:
        StopAgent(myAgent.get());
        Trigger(idleId);
        break;
      case CurrentState::Guard: {
        Trigger(walkId);
        co_await WaitForSeconds{0.2f};
        if (isDie || isGameOver) co_return;
        // The arrival distance is drawn again on each pass, so spiders do not all halt equally far
        // from their cover point.
        int r = Random::RangeInt(1, 3);
        if (FlatDistance(transform()->position(), myTargetPos) <= static_cast<float>(r)) {
          StopAgent(myAgent.get());
          Trigger(idleId);
          co_await WaitForSeconds{1.0f};
          if (isDie || isGameOver) co_return;
          // A sighting or a hit may have set Trace during the waits above. This walk order still
          // goes out, and Trace replaces it about 0.2 s later.
          PickCoverPoint();
          Trigger(walkId);
          ResumeAgent(myAgent.get());
        }
        break;
      }
      case CurrentState::Trace: {
        // Less than the default attackDist of 2.8, so the agent can come to rest within reach.
        if (myAgent) myAgent->stoppingDistance = 1.8f;
        // Read before the wait, so the chase heads for where the player was 0.2 s ago; without a
        // player the last target stays.
        if (GameObject* player = Player(m_Player)) myTargetPos = player->transform()->position();
        co_await WaitForSeconds{0.2f};
        if (isDie || isGameOver) co_return;
        SetDestination(myAgent.get(), myTargetPos);
        ResumeAgent(myAgent.get());
        Trigger(walkId);
        if (InAttackReach()) {
          StopAgent(myAgent.get());
          Trigger(idleId);
          myCurrentState = CurrentState::Attack;
        }
        break;
      }
      case CurrentState::Attack: {
        if (!Tovo_GameUI::EnemiesMayAttack()) {
          // The level is passed: stand by until the next one starts.
          StopAgent(myAgent.get());
        } else if (InAttackReach()) {
          StopAgent(myAgent.get());
          if (GameObject* player = Player(m_Player)) transform()->LookAt(player->transform()->position());
          if (myAnimator) myAnimator->SetFloat(randomAttackId, RandomZeroOrOne());
          Trigger(attackId);
        } else {
          Trigger(idleId);
          myCurrentState = CurrentState::Trace;
        }
        // No case here assigns PlayerDie itself; this call is handed the state and the reborn flag
        // for that.
        FollowPlayerLife(myCurrentState, hasSetPlayerRebornState);
        // Also paid when the player has just left reach, so the chase resumes only after 3 s.
        co_await WaitForSeconds{3.0f};
        if (isDie || isGameOver) co_return;
        break;
      }
      case CurrentState::PlayerDie:
        co_await WaitForSeconds{0.2f};
        if (isDie || isGameOver) co_return;
        StopAgent(myAgent.get());
        Trigger(idleId);
        if (MyData::isPlayerReborn) myCurrentState = CurrentState::PlayerReborn;
        break;
      case CurrentState::Die: break;
      case CurrentState::PlayerReborn:
        co_await WaitForSeconds{0.2f};
        if (isDie || isGameOver) co_return;
        ResumeAgent(myAgent.get());
        Trigger(idleId);
        myCurrentState = CurrentState::Trace;
        break;
    }
    // None and Die have no wait of their own; without this yield the loop would spin forever in
    // them.
    co_await NextFrame{};
  }
}
