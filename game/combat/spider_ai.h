#pragma once
// The spider's behaviour, a sibling of the walking skeleton's: one random
// body per life, wider range and narrower cone, one attack every 3 s, and a
// death the level does not count. Its bite or shot comes from Tovo_SpiderFire
// on the body, called by the attack clip, which fires the spider's AI shooter.
#include <cstdint>
#include <vector>

#include "game/combat/enemy_common.h"
#include "platform/engine/core/engine.h"

namespace bb {
class NavMeshAgent;
class Animator;
}  // namespace bb
class Tovo_DamageHandler;
class Tovo_AIShooter;

class SpiderAI : public bb::Component {
 public:
  // Numbered apart from the skeleton's states.
  enum class CurrentState : int32_t {
    None = 0,
    Guard = 1,
    Trace = 2,
    Attack = 3,
    PlayerDie = 4,
    Die = 5,
    PlayerReborn = 6
  };

  std::vector<bb::Ref<bb::Transform>> EnemyRandomBornTransforms;
  int randomX = 0;
  std::vector<bb::Ref<bb::Transform>> CoverNodeTransforms;
  int randomY = 0;
  CurrentState myCurrentState = CurrentState::Guard;
  bb::Ref<bb::GameObject> m_Player;
  bool isGameOver = false;
  bool isDie = false;
  bool hasFindPlayer = false;
  bool hasSetPlayerRebornState = false;
  bb::Ref<bb::NavMeshAgent> myAgent;
  bb::Ref<bb::Animator> myAnimator;
  bb::Ref<Tovo_DamageHandler> myDamageHandler;
  bb::Ref<Tovo_AIShooter> myAIShooter;
  bb::Ref<bb::Transform> myTransform;
  bb::Vector3 myTargetPos;
  bb::Ref<bb::GameObject> EnemyMiniMap;
  bb::Ref<bb::Transform> myHeadTransform;
  float attackDist = 2.8f;
  float attackDistSqrd = 0;
  float viewAngle = 120;
  float viewRange = 35;
  float viewRangeSqrd = 0;
  int idleId = 0, walkId = 0, isDieId = 0, isHitId = 0, attackId = 0, randomAttackId = 0, randomHitId = 0;
  std::vector<bb::Ref<bb::GameObject>> SpiderTypes;

  void OnEnable() override;
  void OnDisable() override;
  void OnMessage(std::string_view message, const bb::MessageArg& arg) override;

  void OnStartMove();
  void OnGameOver();
  void DoDamageMessage();
  void DoDieMessage();
  void SetDie();
  bool CanShootPlayer(bb::Vector3 targetPos);
  bb::Vector3 EyePoint() const;

 private:
  bb::Routine CheckFindPlayer();
  bb::Routine DoAIAction();
  void PickBody();
  // "RandomAttack" and "RandomHit": 0 or 1, even odds.
  static float RandomZeroOrOne();
  void Trigger(int id);
  bool InAttackReach();
  void PickCoverPoint();

  EnemyCommon::LevelEvents levelEvents_;
};
