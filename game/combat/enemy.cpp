/*
 * Handles an enemy's setup, reuse, death and reactions to messages, while its decisions in between
 * run in two named routines. Enabling it places it at a random spawn point and resets it, but it
 * takes no action until the level's start event leads to GuardMoveToRandomCoverNode, which starts
 * both routines. The handlers here share myCurrentState, isDie, isGameOver and hasFindPlayer with
 * those routines and steer them by writing these fields. Death and game over each set their flag
 * and also stop the routines by name.
 */
#include "game/combat/enemy.h"

#include "game/combat/tovo_damage_handler.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/my_data.h"
#include "game/util/tovo_utility.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/nav/nav_mesh_agent.h"
#include "platform/engine/physics/physics.h"
#include "platform/fps/messages.h"

using namespace bb;
using namespace EnemyCommon;

void Enemy::Awake() {
  myAgent = GetComponent<NavMeshAgent>();
  myDamageHandler = GetComponent<Tovo_DamageHandler>();
  myAnimator = GetComponentInChildren<Animator>();
  // Squared once here so the distance tests need no square root: 2.8 becomes 7.84 and 30 becomes
  // 900. Changing attackDist or viewRange later has no effect on these two.
  attackDistSqrd = attackDist * attackDist;
  viewRangeSqrd = viewRange * viewRange;
  isRunId = Animator::StringToHash("IsRun");
  isAttackId = Animator::StringToHash("IsAttack");
  isIdleId = Animator::StringToHash("IsIdle");
  isGetHitId = Animator::StringToHash("IsGetHit");
  isWalkId = Animator::StringToHash("IsWalk");
}

void Enemy::OnEnable() {
  if (SceneManager::ActiveSceneName() == "Home") return;
  SetLivingLayers(gameObject());
  levelEvents_.Join([this] { OnStartMove(); }, [this] { OnGameOver(); });
  // Must be set before OnResetState below, which warps the agent to this transform.
  myTransform = transform();

  // A pooled skeleton comes back here: gather afresh rather than append twice.
  ragdollRigidbodys.clear();
  ragdollColliders.clear();
  for (Rigidbody* body : GetComponentsInChildren<Rigidbody>()) {
    body->SetIsKinematic(true);
    ragdollRigidbodys.emplace_back(body);
    Collider* c = body->gameObject()->GetComponent<Collider>();
    if (c) c->SetIsTrigger(false);
    // A body without a collider still adds a null entry, so index i means the same body part in
    // both lists; EnableRagdoll relies on that.
    ragdollColliders.emplace_back(c);
  }

  EnemyRandomBornTransforms = PointsUnderTag("EnemyBornPosRoot");
  if (Transform* at = PickPoint(EnemyRandomBornTransforms, randomX)) {
    transform()->SetPositionAndRotation(at->position(), at->rotation());
    // Skipped when OnDisable has left the agent off; OnResetState then enables it and does the
    // warp.
    if (myAgent && myAgent->isActiveAndEnabled()) myAgent->Warp(at->position());
  }
  OnResetState();
}

void Enemy::OnResetState() {
  MyData::isPlayerReborn = false;
  MyData::isPlayerDie = false;
  if (myAgent) {
    myAgent->SetEnabled(true);
    if (myTransform) myAgent->Warp(myTransform->position());
  }
  if (myAnimator) myAnimator->SetEnabled(true);
  isDie = false;
  isGameOver = false;
  hasFindPlayer = false;
  hasSetPlayerRebornState = false;
  Tovo_Utility::Activate(EnemyMiniMap.get(), true);
  myCurrentState = CurrentState::Guard;
}

void Enemy::OnDisable() {
  // Leave the level's events whatever the scene: a handler left behind would
  // call into a destroyed enemy at the next game over.
  levelEvents_.Leave();
  if (SceneManager::ActiveSceneName() == "Home") return;
  if (myAgent) myAgent->SetEnabled(false);
  // Refilled on the way out, so the next enable starts at full health.
  if (myDamageHandler) myDamageHandler->currentHealth = myDamageHandler->maxHealth;
  myCurrentState = CurrentState::Guard;
  Tovo_Utility::Activate(EnemyMiniMap.get(), false);
}

void Enemy::OnMessage(std::string_view message, const MessageArg& /*arg*/) {
  if (message == msg::DoDamageMessage)
    DoDamageMessage();
  else if (message == msg::DoDieMessage)
    DoDieMessage();
  else if (message == msg::SetDie)
    SetDie();
  else if (message == msg::EnableRagdoll)
    EnableRagdoll();
  else if (message == msg::EnemyDieAni)
    EnemyDieAni();
}

void Enemy::OnStartMove() {
  // The level may raise the event again (a second wave): a skeleton already
  // on its way keeps its one pair of routines, and the dead stay down.
  if (isDie || isGameOver || IsRunning("DoAIAction")) return;
  GuardMoveToRandomCoverNode();
}

void Enemy::GuardMoveToRandomCoverNode() {
  CoverNodeTransforms = PointsUnderTag("CoverNodeRoot");
  Transform* at = PickPoint(CoverNodeTransforms, randomY);
  // With no cover point the target is its own position, so the first Guard pass measures a
  // distance of 0 and counts it as arrived.
  myTargetPos = at ? at->position() : transform()->position();
  SetDestination(myAgent.get(), myTargetPos);
  Trigger(isWalkId);
  ResumeAgent(myAgent.get());
  if (myAgent) myAgent->speed = walkSpeed;
  myCurrentState = CurrentState::Guard;
  // Stopped before being started again, so that two copies never write myCurrentState side by
  // side.
  StopCoroutine("DoAIAction");
  StopCoroutine("CheckFindPlayer");
  StartCoroutine(DoAIAction(), "DoAIAction");
  StartCoroutine(CheckFindPlayer(), "CheckFindPlayer");
}

// The routines end at once: a wait ending after game over would walk on.
void Enemy::OnGameOver() {
  // Stays set until OnResetState, so OnStartMove ignores a start event that comes after game over.
  isGameOver = true;
  StopCoroutine("DoAIAction");
  StopCoroutine("CheckFindPlayer");
  StopAgent(myAgent.get());
  Trigger(isIdleId);
  myCurrentState = CurrentState::None;
}

void Enemy::DoDamageMessage() {
  // Only a guarding enemy is sent into the chase by a hit; in the other states the hit just plays
  // its reaction. The shared MyData::hasFindPlayer is not raised here.
  if (myCurrentState == CurrentState::Guard) {
    myCurrentState = CurrentState::Trace;
    hasFindPlayer = true;
    StopCoroutine("CheckFindPlayer");
  }
  Trigger(isGetHitId);
}

void Enemy::DoDieMessage() {
  if (isDie) return;  // one death, one report
  Invoke(
      "SetDie", [this] { SetDie(); }, 1.5f);
  SetDeadLayers(gameObject());
  if (myAgent && myAgent->enabled()) {
    myAgent->Stop();
    myAgent->SetEnabled(false);
  }
  myCurrentState = CurrentState::Die;
  // Set before the report below, so a level event raised from inside OnEnemyDie would already find
  // this enemy dead.
  isDie = true;
  StopCoroutine("DoAIAction");
  StopCoroutine("CheckFindPlayer");
  if (Tovo_GameUI* ui = Tovo_GameUI::Instance.get()) ui->OnEnemyDie();
  Tovo_Utility::Activate(EnemyMiniMap.get(), false);
}

// Freezes the body where it lies and switches its colliders off. It is reached by the timer in
// DoDieMessage or by message, and running it twice changes nothing.
void Enemy::SetDie() {
  for (auto& body : ragdollRigidbodys)
    if (body) body->SetIsKinematic(true);
  for (auto& c : ragdollColliders)
    if (c) c->SetIsTrigger(true);
  for (Collider* c : GetComponentsInChildren<Collider>()) c->SetEnabled(false);
  SetDeadLayers(gameObject());
}

void Enemy::EnableRagdoll() {
  for (size_t i = 0; i < ragdollRigidbodys.size(); ++i) {
    if (ragdollRigidbodys[i]) ragdollRigidbodys[i]->SetIsKinematic(false);
    if (i < ragdollColliders.size() && ragdollColliders[i]) ragdollColliders[i]->SetIsTrigger(false);
  }
  StartCoroutine(CloseAnimator(), "CloseAnimator");
}

Routine Enemy::CloseAnimator() {
  // The animator stays on to the end of the frame and then goes off, since it would otherwise keep
  // posing the bones that physics now moves.
  co_await EndOfFrame{};
  if (myAnimator) myAnimator->SetEnabled(false);
  StopAgent(myAgent.get());
}

// The argument is the point the line starts from, not the player's position; CheckFindPlayer
// passes the eye point.
bool Enemy::CanShootPlayer(Vector3 targetPos) { return LineToPlayerClear(targetPos, Player(m_Player)); }

Vector3 Enemy::EyePoint() const { return EnemyCommon::EyePoint(myHeadTransform.get(), transform()); }

void Enemy::Trigger(int id) { EnemyCommon::Trigger(myAnimator.get(), id); }

bool Enemy::InAttackReach() {
  return EnemyCommon::InAttackReach(transform(), Player(m_Player), EyePoint(), attackDistSqrd);
}
