/*
 * Drives a spider's life from spawn to death, while two routines of the same class do the looking
 * and the moving. Enabling picks a body and a birth point but leaves the spider idle; the level's
 * start event then gives it a cover point and starts both routines. Hits and death arrive as
 * messages and steer the routines through myCurrentState, hasFindPlayer, isDie and isGameOver.
 * Death and game over also stop the routines by name, so the strings given to StartCoroutine and
 * StopCoroutine must match.
 */
#include "game/combat/spider_ai.h"

#include "game/combat/tovo_ai_shooter.h"
#include "game/combat/tovo_damage_handler.h"
#include "game/combat/tovo_random_spider.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/my_data.h"
#include "game/util/tovo_utility.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/nav/nav_mesh_agent.h"
#include "platform/engine/physics/collider.h"
#include "platform/fps/messages.h"

using namespace bb;
using namespace EnemyCommon;

float SpiderAI::RandomZeroOrOne() { return Random::Value() < 0.5f ? 0.0f : 1.0f; }

void SpiderAI::PickBody() {
  int chosen = ShowOneSpiderType(SpiderTypes);
  // A negative index or an empty slot leaves myAnimator as it was, possibly null, which is why its
  // users test it first.
  if (chosen < 0) return;
  if (GameObject* body = SpiderTypes[static_cast<size_t>(chosen)].get())
    myAnimator = body->GetComponentInChildren<Animator>();
}

void SpiderAI::OnEnable() {
  if (SceneManager::ActiveSceneName() == "Home") return;
  PickBody();
  myAgent = GetComponent<NavMeshAgent>();
  myDamageHandler = GetComponent<Tovo_DamageHandler>();
  myAIShooter = GetComponent<Tovo_AIShooter>();
  SetLivingLayers(gameObject());
  // Squared once per enable (2.8 gives 7.84, 35 gives 1225), so a later change to attackDist or
  // viewRange counts only from the next enable.
  attackDistSqrd = attackDist * attackDist;
  viewRangeSqrd = viewRange * viewRange;
  idleId = Animator::StringToHash("Idle");
  walkId = Animator::StringToHash("Walk");
  isDieId = Animator::StringToHash("IsDie");
  isHitId = Animator::StringToHash("IsHit");
  attackId = Animator::StringToHash("Attack");
  randomAttackId = Animator::StringToHash("RandomAttack");
  randomHitId = Animator::StringToHash("RandomHit");
  levelEvents_.Join([this] { OnStartMove(); }, [this] { OnGameOver(); });
  myTransform = transform();

  EnemyRandomBornTransforms = PointsUnderTag("EnemyBornPosRoot");
  if (Transform* at = PickPoint(EnemyRandomBornTransforms, randomX))
    transform()->SetPositionAndRotation(at->position(), at->rotation());

  MyData::isPlayerReborn = false;
  MyData::isPlayerDie = false;
  // Death disables the agent, so a new life must enable it again. The warp follows the move of the
  // transform, so the agent starts at the birth point and not where it last stood.
  if (myAgent) {
    myAgent->SetEnabled(true);
    myAgent->Warp(transform()->position());
  }
  isGameOver = false;
  isDie = false;
  if (myAnimator) myAnimator->SetEnabled(true);
  Trigger(idleId);
  Tovo_Utility::Activate(EnemyMiniMap.get(), true);
  hasFindPlayer = false;
  hasSetPlayerRebornState = false;
  myCurrentState = CurrentState::Guard;
}

void SpiderAI::OnDisable() {
  // Leave the level's events whatever the scene: a handler left behind would
  // call into a destroyed enemy at the next game over.
  levelEvents_.Leave();
  if (SceneManager::ActiveSceneName() == "Home") return;
  if (myDamageHandler) myDamageHandler->currentHealth = myDamageHandler->maxHealth;
  Tovo_Utility::Activate(EnemyMiniMap.get(), false);
  myCurrentState = CurrentState::Guard;
}

void SpiderAI::OnMessage(std::string_view message, const MessageArg& /*arg*/) {
  if (message == msg::DoDamageMessage)
    DoDamageMessage();
  else if (message == msg::DoDieMessage)
    DoDieMessage();
  else if (message == msg::SetDie)
    SetDie();
}

void SpiderAI::PickCoverPoint() {
  Transform* at = PickPoint(CoverNodeTransforms, randomY);
  if (!at) return;
  myTargetPos = at->position();
  SetDestination(myAgent.get(), myTargetPos);
}

void SpiderAI::OnStartMove() {
  // As the skeleton: a second raise leaves a moving spider alone.
  if (isDie || isGameOver || IsRunning("DoAIAction")) return;
  CoverNodeTransforms = PointsUnderTag("CoverNodeRoot");
  // Fallback for a level without cover points: PickCoverPoint then changes nothing, and Guard
  // finds its target already reached instead of heading for a position from an earlier life.
  myTargetPos = transform()->position();
  PickCoverPoint();
  Trigger(walkId);
  ResumeAgent(myAgent.get());
  myCurrentState = CurrentState::Guard;
  StartCoroutine(DoAIAction(), "DoAIAction");
  StartCoroutine(CheckFindPlayer(), "CheckFindPlayer");
}

// The routines end at once: a wait ending after game over would walk on.
void SpiderAI::OnGameOver() {
  isGameOver = true;
  StopCoroutine("DoAIAction");
  StopCoroutine("CheckFindPlayer");
  StopAgent(myAgent.get());
  // "Attack" is a trigger on the spider's controllers: clearing it is the same as setting it false.
  if (myAnimator) myAnimator->ResetTrigger(attackId);
  myCurrentState = CurrentState::None;
}

void SpiderAI::DoDamageMessage() {
  // A hit gives the player away, so a guarding spider starts the chase without having seen anyone,
  // and the search routine is no longer needed. In the other states a hit only plays its
  // animation.
  if (myCurrentState == CurrentState::Guard) {
    myCurrentState = CurrentState::Trace;
    hasFindPlayer = true;
    StopCoroutine("CheckFindPlayer");
  }
  if (myAnimator) myAnimator->SetFloat(randomHitId, RandomZeroOrOne());
  Trigger(isHitId);
}

void SpiderAI::DoDieMessage() {
  // Keeps a repeated death message from scheduling SetDie twice and from reporting the same spider
  // to the UI again.
  if (isDie) return;
  // The colliders stay on for 1.5 s after death, though the layers change at once. SetDie can also
  // arrive as a message; running it twice gives the same result.
  Invoke(
      "SetDie", [this] { SetDie(); }, 1.5f);
  SetDeadLayers(gameObject());
  Trigger(isDieId);
  if (myAgent) {
    // The agent is stopped while still enabled, then switched off.
    StopAgent(myAgent.get());
    myAgent->SetEnabled(false);
  }
  isDie = true;
  myCurrentState = CurrentState::Die;
  StopCoroutine("DoAIAction");
  StopCoroutine("CheckFindPlayer");
  if (Tovo_GameUI* ui = Tovo_GameUI::Instance.get()) ui->OnSpiderDie();
  Tovo_Utility::Activate(EnemyMiniMap.get(), false);
}

void SpiderAI::SetDie() {
  for (Collider* c : GetComponentsInChildren<Collider>()) c->SetEnabled(false);
  SetDeadLayers(gameObject());
}

bool SpiderAI::CanShootPlayer(Vector3 targetPos) { return LineToPlayerClear(targetPos, Player(m_Player)); }

Vector3 SpiderAI::EyePoint() const { return EnemyCommon::EyePoint(myHeadTransform.get(), transform()); }

void SpiderAI::Trigger(int id) { EnemyCommon::Trigger(myAnimator.get(), id); }

bool SpiderAI::InAttackReach() {
  return EnemyCommon::InAttackReach(transform(), Player(m_Player), EyePoint(), attackDistSqrd);
}
