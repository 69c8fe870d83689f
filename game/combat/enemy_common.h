#pragma once
// What the walking skeleton, the spider and (for spotting) the ragdoll skeleton
// share: their layers in life and in death, the agent and animator calls, the
// eye point, the spotting and reach tests, the player's death and revival
// after an attack, and their link to the level controller's two events.
#include <functional>

#include "game/combat/point_pick.h"
#include "game/state/my_data.h"
#include "platform/engine/core/engine.h"

class Tovo_GameUI;
namespace bb {
class NavMeshAgent;
class Animator;
}  // namespace bb

namespace EnemyCommon {

int EnemyLayer();
// In life: the own object and every active object below it on "Enemy", except
// objects tagged "Weapon" or "MiniMapPoint" (they keep theirs).
void SetLivingLayers(bb::GameObject* root);
// In death: the own object on "Enemy" and every object below it, active or
// not, on "Default", with the same exceptions.
void SetDeadLayers(bb::GameObject* root);

// Agent and animator calls; skipped when the part is missing or switched off.
void StopAgent(bb::NavMeshAgent* agent);
void ResumeAgent(bb::NavMeshAgent* agent);
void SetDestination(bb::NavMeshAgent* agent, bb::Vector3 target);
void Trigger(bb::Animator* animator, int id);

// The player, found by its tag on first use and kept.
bb::GameObject* Player(bb::Ref<bb::GameObject>& cache);
// Nothing on "Default" or "Enemy" between `from` and the player.
bool LineToPlayerClear(bb::Vector3 from, const bb::GameObject* player);
// Distance to a target on the enemy's own height.
float FlatDistance(bb::Vector3 self, bb::Vector3 target);
// The eye for sight tests: 0.4 above the head (above the own position without one).
bb::Vector3 EyePoint(const bb::Transform* head, const bb::Transform* self);
// The player within the attack distance (limit included) and the line from the eye clear.
bool InAttackReach(const bb::Transform* self, const bb::GameObject* player, bb::Vector3 eye, float attackDistSqrd);

// One look for the player: strictly inside the view range and `lineClear()`
// (asked only then), and either the shared alert already raised or the player
// within `halfViewAngle` degrees of the forward direction. A spot inside the
// cone raises the shared alert; the alert alone does not need the cone.
template <class LineClear>
bool SpotPlayer(const bb::Transform* self, bb::Vector3 playerPos, float viewRangeSqrd, float halfViewAngle,
                LineClear&& lineClear) {
  bb::Vector3 toPlayer = playerPos - self->position();
  if (!(toPlayer.sqrMagnitude() < viewRangeSqrd) || !lineClear()) return false;
  if (MyData::hasFindPlayer) return true;
  if (bb::Vector3::Angle(self->forward(), toPlayer) > halfViewAngle) return false;
  MyData::hasFindPlayer = true;
  return true;
}

// After an attack pass: a dead player (not revived) holds the enemy in
// `PlayerDie`; a revival sends it through `PlayerReborn` once per life.
template <class State>
void FollowPlayerLife(State& state, bool& hasSetPlayerRebornState) {
  if (MyData::isPlayerDie && !MyData::isPlayerReborn) {
    state = State::PlayerDie;
  } else if (MyData::isPlayerReborn && !hasSetPlayerRebornState) {
    state = State::PlayerReborn;
    hasSetPlayerRebornState = true;
  }
}

// The enemy's subscriptions to the level's start-move and game-over events.
struct LevelEvents {
  bb::Ref<Tovo_GameUI> ui;
  bb::EventToken startMove = 0;
  bb::EventToken gameOver = 0;
  void Join(std::function<void()> onStartMove, std::function<void()> onGameOver);
  void Leave();
};

}  // namespace EnemyCommon
