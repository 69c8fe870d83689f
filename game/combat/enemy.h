#pragma once
// The walking skeleton's behaviour: guards between random cover points,
// spots the player by range, sight line and view cone (or the shared alert),
// chases, attacks in range, holds still while the player is dead and goes on
// after a continue, and reports its death to the level. Two named routines
// drive it: CheckFindPlayer (every 0.5 s) and DoAIAction.
// Health lives in the Tovo_DamageHandler next to it, which sends
// "DoDamageMessage" and "DoDieMessage"; the hit on the player comes from what
// the attack clip triggers.
#include <cstdint>
#include <vector>

#include "game/combat/enemy_common.h"
#include "platform/engine/core/engine.h"

namespace bb {
class NavMeshAgent;
class Animator;
class Rigidbody;
class Collider;
}  // namespace bb
class Tovo_DamageHandler;

class Enemy : public bb::Component {
 public:
  enum class CurrentState : int32_t {
    None = 0,
    Guard = 1,
    SeePlayer = 2,
    Trace = 3,
    Attack = 4,
    PlayerDie = 5,
    Die = 6,
    PlayerReborn = 7,
  };

  std::vector<bb::Ref<bb::Transform>> EnemyRandomBornTransforms;
  int randomX = 0;
  std::vector<bb::Ref<bb::Transform>> CoverNodeTransforms;
  int randomY = 0;
  CurrentState myCurrentState = CurrentState::Guard;
  bb::Ref<bb::GameObject> m_Player;
  bb::Vector3 myTargetPos;
  bb::Ref<bb::NavMeshAgent> myAgent;
  bb::Ref<bb::Animator> myAnimator;
  bb::Ref<Tovo_DamageHandler> myDamageHandler;
  bb::Ref<bb::Transform> myTransform;
  bool isDie = false;
  bool isGameOver = false;
  bool hasFindPlayer = false;
  bool hasSetPlayerRebornState = false;
  bb::Ref<bb::Transform> myHeadTransform;
  int viewAngle = 170;
  int viewRange = 30;
  int viewRangeSqrd = 0;
  float attackDist = 2.8f;
  float attackDistSqrd = 0;
  float walkSpeed = 1.5f;
  float runSpeed = 3;
  bb::Ref<bb::GameObject> EnemyMiniMap;
  int isRunId = 0, isAttackId = 0, isIdleId = 0, isGetHitId = 0, isWalkId = 0;
  std::vector<bb::Ref<bb::Rigidbody>> ragdollRigidbodys;
  std::vector<bb::Ref<bb::Collider>> ragdollColliders;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnMessage(std::string_view message, const bb::MessageArg& arg) override;

  void OnStartMove();
  void GuardMoveToRandomCoverNode();
  void OnGameOver();
  void OnResetState();
  void DoDamageMessage();
  void DoDieMessage();
  void SetDie();
  void EnableRagdoll();
  void EnemyDieAni() {}
  bool CanShootPlayer(bb::Vector3 targetPos);

  // The eye point for sight tests: 0.4 above the head (the own position without a head).
  bb::Vector3 EyePoint() const;

 private:
  bb::Routine CheckFindPlayer();
  bb::Routine DoAIAction();
  bb::Routine CloseAnimator();
  void Trigger(int id);
  bool InAttackReach();

  EnemyCommon::LevelEvents levelEvents_;
};
