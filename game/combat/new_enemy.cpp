/*
 * Drives a shooting skeleton with a ragdoll body through guarding, chasing, firing and dying.
 * OnEnable resets and places it, and two seconds later DoActions switches the agent on and starts
 * the FindPlayer and DoAIAction routines. These share currentState and hasFindPlayer with
 * DoDamage, which can start the chase by itself. The routines set isMoving and forwardsValue, and
 * Update feeds them to the animator. DoDie ends all of this and leaves only the two fades of the
 * ragdoll weights running.
 */
#include "game/combat/new_enemy.h"

#include "game/combat/enemy_common.h"
#include "game/combat/skeleton_kind.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/my_data.h"
#include "game/util/sound_manager.h"
#include "game/util/tovo_utility.h"
#include "platform/engine/nav/nav_mesh.h"
#include "platform/engine/physics/physics.h"
#include "platform/fps/messages.h"

using namespace bb;
using EnemyCommon::StopAgent;

namespace {
bool InHome() { return SceneManager::ActiveSceneName() == "Home"; }
}  // namespace

// Material 0 means the body parts and any other number the head parts; the colour is written to
// each renderer that is set.
void SkeletonMesh::SetMainTexture(int material, Color texture) const {
  for (const auto& r : material == 0 ? bodyParts : headParts)
    if (r) r->color = texture;
}

void NewEnemy::Awake() {
  // Set to the current time, so the first shot need not wait for a firing interval.
  m_NextAllowedFireTime = Time::time;
  myAgent = GetComponent<NavMeshAgent>();
  myAnimator = GetComponent<Animator>();
  myTransform = transform();
  viewRangeSqrd = viewRange * viewRange;
  attackDistSqrd = attackDist * attackDist;
  forwardId = Animator::StringToHash("Forward");
  isMovingId = Animator::StringToHash("isMoving");
  isDancingId = Animator::StringToHash("isDancing");
  fireId = Animator::StringToHash("Fire");
  canFireId = Animator::StringToHash("CanFire");
}

void NewEnemy::OnEnable() {
  if (InHome()) return;
  coverNodes = PointsUnderTag("CoverNodeRoot");
  if (!m_Player) m_Player = GameObject::FindWithTag("Player");
  myPlayerCamTransform = nullptr;
  if (m_Player) {
    Transform* cam = Tovo_Utility::GetTransformByNameInChildren(m_Player->transform(), "camera", false, false);
    // Without a camera child the player's own transform serves as the sight target. With no player
    // it stays null, and SightClear then always answers false.
    myPlayerCamTransform = cam ? cam : m_Player->transform();
  }
  lookAtPlayer = hasFindPlayer = isDie = isGameOver = isMoving = isDancing = false;
  currentHealth = maxHealth;
  ApplySkeletonKind();

  int born = 0;
  if (Transform* at = PickPoint(coverNodes, born)) {
    myTargetPos = at->position();
    // Cover nodes float above the floor; the body stands on the mesh below it
    // for the two seconds its agent is still off.
    Vector3 feet = myTargetPos;
    NavMeshHit ground;
    // If no mesh lies within 2 of the node, the body is put at the node itself.
    if (NavMesh::SamplePosition(myTargetPos, ground, 2)) feet = ground.position;
    if (ragdollController) ragdollController->transform()->SetPosition(feet);
    transform()->SetPosition(feet);
  }
  // The game's decision: skeletons stop where they are when the level is lost.
  Ref<NewEnemy> self(this);
  // The handler holds a Ref and tests it instead of using a bare pointer, so a call after this
  // enemy is destroyed does nothing.
  gameOverToken_ = Tovo_GameUI::OnGameOver.Add([self] {
    if (self) self->StopForGameOver();
  });
  Invoke(
      "DoActions", [this] { DoActions(); }, 2);
}

void NewEnemy::OnDisable() {
  // Done before the Home test, so the subscription is dropped in whichever scene the object is
  // disabled.
  if (gameOverToken_) Tovo_GameUI::OnGameOver.Remove(gameOverToken_);
  gameOverToken_ = 0;
  if (InHome()) return;
  if (RagdollController* rc = ragdollController.get()) {
    // Undoes Kill and the two fades, so a reused skeleton starts with its ragdoll alive and at
    // full weights.
    rc->SetState(PuppetState::Alive);
    rc->muscleWeight = 1;
    rc->mappingWeight = 1;
    rc->pinWeight = 1;
  }
  if (myAgent) myAgent->SetEnabled(false);
}

// The routines end here rather than at their next pass: a wait that ends after
// the game is over would send the agent on to the player.
void NewEnemy::StopForGameOver() {
  isGameOver = true;
  StopCoroutine("DoAIAction");
  StopCoroutine("FindPlayer");
  // Covers a game lost within the first two seconds, when DoActions is still pending and would
  // start the routines.
  CancelInvoke("DoActions");
  StopAgent(myAgent.get());
  isMoving = false;
  forwardsValue = 0;
  if (myAnimator) myAnimator->SetBool(isMovingId, false);
}

void NewEnemy::ApplySkeletonKind() {
  const GameData::SkeletonType kind = GameData::CurrentSkeletonType;
  const SkeletonVariants shown = SkeletonKindVariants(kind);
  // The order must match the indexes of the array from SkeletonKindVariants, because entry i there
  // decides whether object i is shown.
  const Ref<GameObject>* objs[kSkeletonVariantCount] = {&DarkObjA,  &DarkObjB, &DarkObjC, &FreshObjA,
                                                        &FreshObjB, &MageObjA, &MageObjB, &MageObjC};
  for (int i = 0; i < kSkeletonVariantCount; ++i)
    if (*objs[i]) (*objs[i])->SetActive(shown[static_cast<size_t>(i)]);
  Color body = skeletonBodyNormal, head = skeletonHeadNormal;
  switch (kind) {
    case GameData::SkeletonType::Normal: break;
    case GameData::SkeletonType::Fresh: body = skeletonBodyFresh, head = skeletonHeadFresh; break;
    case GameData::SkeletonType::Dark: body = skeletonBodyDark, head = skeletonHeadDark; break;
    case GameData::SkeletonType::Mage: body = skeletonBodyMage, head = skeletonHeadMage; break;
  }
  skeletonMesh.SetMainTexture(0, body);
  skeletonMesh.SetMainTexture(1, head);
}

void NewEnemy::DoActions() {
  if (isDie) return;
  if (myAgent) {
    myAgent->SetEnabled(true);
    // Halted as soon as it is enabled; GuardMove or the Trace state resumes it once a destination
    // is set.
    myAgent->Stop();
  }
  if (myAnimator) myAnimator->SetEnabled(true);
  if (mimimapPoint) mimimapPoint->SetActive(true);
  // A hit during the first two seconds already set it on the player.
  if (hasFindPlayer) {
    currentState = State::Trace;
  } else {
    currentState = State::Guard;
    GuardMove();
    StartCoroutine(FindPlayer(), "FindPlayer");
  }
  StartCoroutine(DoAIAction(), "DoAIAction");
}

// Sends the agent to a random cover node. With no node the old target stays, and with the agent
// off only the animation and the state change.
void NewEnemy::GuardMove() {
  int pick = 0;
  if (Transform* at = PickPoint(coverNodes, pick)) myTargetPos = at->position();
  if (myAgent && myAgent->enabled()) {
    myAgent->SetDestination(myTargetPos);
    myAgent->speed = runSpeed;
    myAgent->Resume();
  }
  isMoving = true;
  // Half of the value used in Trace, so the animation differs between guarding and chasing
  // although the agent moves at runSpeed in both.
  forwardsValue = 0.5f;
  if (myAnimator) myAnimator->SetBool(isMovingId, true);
  currentState = State::Guard;
}

void NewEnemy::Update() {
  if (isDie || isGameOver) return;
  // Damped toward forwardsValue over several frames, so the routines can set that field in one
  // jump.
  if (isMoving && myAnimator) myAnimator->SetFloat(forwardId, forwardsValue, animationDampTime, Time::deltaTime);
}

// Facing comes after the agent has moved and turned the body this frame, so
// a skeleton that has shot keeps its face on the player even while running.
void NewEnemy::LateUpdate() {
  if (isDie || isGameOver || !lookAtPlayer || !m_Player) return;
  Vector3 to = PlayerPosition() - transform()->position();
  // Height is removed so the body turns only about the vertical and does not lean toward a higher
  // or lower player.
  to.y = 0;
  // The limit on the squared length equals a distance of 0.001; below that there is no usable
  // direction to look in.
  if (to.sqrMagnitude() > 1e-6f) transform()->SetRotation(Quaternion::LookRotation(to));
}

void NewEnemy::OnMessage(std::string_view message, const MessageArg&) {
  if (message == msg::SkeleonDownGround)
    SkeleonDownGround();
  else if (message == msg::SkeletonDestory)
    SkeletonDestory();
  else if (message == msg::DoActions)
    DoActions();
}

Vector3 NewEnemy::PlayerPosition() const {
  // Without a player this is the enemy's own position, so SqrDistanceToPlayer gives 0. Callers
  // therefore need a second test: FindPlayer checks m_Player, and the attack tests also ask
  // SightClear.
  return m_Player ? m_Player->transform()->position() : transform()->position();
}

float NewEnemy::SqrDistanceToPlayer() const { return (PlayerPosition() - transform()->position()).sqrMagnitude(); }

// Tests from 2 above the enemy's position to the camera, and only objects on mapLayerMask can
// block the view.
bool NewEnemy::SightClear() const {
  if (!myPlayerCamTransform) return false;
  return !Physics::Linecast(transform()->position() + Vector3::up() * 2, myPlayerCamTransform->position(),
                            mapLayerMask);
}

Routine NewEnemy::FindPlayer() {
  co_await WaitForSeconds{0.2f};
  while (!isDie && !isGameOver && !hasFindPlayer) {
    // The cone is halved in floating point, so a viewAngle of 171 gives 85.5 degrees to each side.
    if (m_Player && EnemyCommon::SpotPlayer(transform(), PlayerPosition(), static_cast<float>(viewRangeSqrd),
                                            static_cast<float>(viewAngle) * 0.5f, [this] { return SightClear(); })) {
      hasFindPlayer = true;
      currentState = State::Trace;
      co_return;
    }
    co_await WaitForSeconds{0.2f};
  }
}

Routine NewEnemy::DoAIAction() {
  for (;;) {
    if (isDie || isGameOver) co_return;
    // This wait gives every pass a pause, so the Idle and FindPlayer states, which do nothing,
    // cannot spin within one frame.
    co_await WaitForSeconds{0.01f};
    if (isDie || isGameOver) co_return;
    NavMeshAgent* agent = myAgent && myAgent->enabled() ? myAgent.get() : nullptr;
    switch (currentState) {
      case State::Guard: {
        co_await WaitForSeconds{0.2f};
        if (isDie || isGameOver) co_return;
        if (isMoving && EnemyCommon::FlatDistance(transform()->position(), myTargetPos) <= 3) {
          StopAgent(myAgent.get());
          forwardsValue = 0;
          co_await WaitForSeconds{2};
          if (isDie || isGameOver) co_return;
          // During the two-second rest FindPlayer or a hit may have switched to Trace; calling
          // GuardMove then would undo the chase.
          if (currentState == State::Guard) GuardMove();
        }
        break;
      }
      case State::Trace: {
        myTargetPos = PlayerPosition();
        co_await WaitForSeconds{0.2f};
        if (isDie || isGameOver) co_return;
        // Fetched again, because the agent may have been switched off during the wait.
        agent = myAgent && myAgent->enabled() ? myAgent.get() : nullptr;
        if (agent) {
          agent->speed = runSpeed;
          agent->SetDestination(myTargetPos);
          agent->Resume();
        }
        isMoving = true;
        forwardsValue = 1;
        isDancing = false;
        if (myAnimator) {
          myAnimator->SetBool(isMovingId, true);
          myAnimator->SetBool(isDancingId, false);
        }
        if (SqrDistanceToPlayer() <= attackDistSqrd && SightClear()) {
          forwardsValue = 0;
          if (agent) agent->Stop();
          // isMoving stays on for these 0.2 seconds because Update only feeds the animator while
          // it is set; this lets the forward value sink toward 0 before the moving pose ends.
          co_await WaitForSeconds{0.2f};
          if (isDie || isGameOver) co_return;
          isMoving = false;
          if (myAnimator) myAnimator->SetBool(isMovingId, false);
          currentState = State::Fire;
        }
        break;
      }
      case State::Fire: {
        // Stays set until the next OnEnable, so after its first firing pass it goes on facing the
        // player when it returns to the chase.
        lookAtPlayer = true;
        co_await WaitForSeconds{0.2f};
        if (isDie || isGameOver) co_return;
        StopAgent(myAgent.get());
        myTargetPos = PlayerPosition();
        TryFire();
        canFire = false;
        if (myAnimator) myAnimator->SetBool(canFireId, false);
        if (SqrDistanceToPlayer() <= attackDistSqrd && SightClear()) {
          // Stays in Fire, so two attempts lie about 0.21 seconds plus enemyFiringRate apart. With
          // a rate of 1 they come at 0, 1.21 and 2.42; if ProjectileFiringRate were 2, the second
          // would be refused and the third would shoot.
          co_await WaitForSeconds{enemyFiringRate};
          if (isDie || isGameOver) co_return;
          canFire = true;
          if (myAnimator) myAnimator->SetBool(canFireId, true);
        } else {
          isMoving = true;
          if (myAnimator) myAnimator->SetBool(isMovingId, true);
          currentState = State::Trace;
        }
        break;
      }
      case State::Idle:
      case State::FindPlayer: break;
    }
  }
}

void NewEnemy::TryFire() {
  // Refused shots leave m_NextAllowedFireTime alone, so it can shoot at the first attempt once
  // attacks are allowed again.
  if (!Tovo_GameUI::EnemiesMayAttack()) return;
  if (Time::time >= m_NextAllowedFireTime) Fire();
}

void NewEnemy::Fire() {
  m_NextAllowedFireTime = Time::time + ProjectileFiringRate;
  if (myAnimator) myAnimator->SetTrigger(fireId);
  // Plays at a third of the game's sound volume.
  if (FireSound) SoundManager::PlaySound(FireSound, SoundManager::soundVolume / 3, transform());
  Vector3 from = transform()->position() + Vector3::up();
  for (int i = 0; i < ProjectileCount; ++i) {
    GameObject* p = Tovo_Utility::Instantiate(ProjectileTemplate, from, transform()->rotation(), nullptr);
    if (!p) continue;
    if (useSpread) {
      // The random roll comes before the sideways turn, so the deviation can point in any
      // direction around the line of flight and not only left or right.
      p->transform()->Rotate(Vector3{0, 0, static_cast<float>(Random::RangeInt(0, 359))});
      p->transform()->Rotate(Vector3{0, Random::RangeFloat(-ProjectileSpread, ProjectileSpread), 0});
    }
    // Sent after the turns above, so the projectile launches in its final direction.
    p->SendMessage(msg::OnMessage_CanFire);
  }
}

void NewEnemy::DoDamage(int damage, CollisionBroadcaster* broadcaster, float unpin, float force, const Ray& myRay,
                        const RaycastHit& myHit) {
  // Hits on a dead skeleton are dropped, so DoDie and its report to the level run once per life.
  if (currentHealth <= 0) return;
  currentHealth -= damage;
  // Health may pass below zero here: 10 left and a hit of 15 gives -5, which counts as a kill and
  // is set to 0 further down.
  const bool killed = currentHealth <= 0;
  if (!killed && !hasFindPlayer) {
    // The game's decision: a hit sets it on the player at once.
    hasFindPlayer = true;
    currentState = State::Trace;
    StopCoroutine("FindPlayer");
  }
  const Vector3 impulse = myRay.direction * force;
  if (broadcaster) {
    // A killing hit pushes ten times as hard through the broadcaster, and five times as hard when
    // applied straight to the struck body. With neither present, only the health changes.
    broadcaster->Hit(unpin, killed ? impulse * 10 : impulse, myHit.point);
  } else if (Rigidbody* body = myHit.rigidbody()) {
    body->AddForceAtPosition(killed ? impulse * 5 : impulse, myHit.point, ForceMode::Impulse);
  }
  if (killed) {
    currentHealth = 0;
    DoDie();
  }
}

void NewEnemy::DoDie() {
  // Must come before the fades are started below, since it would stop them too.
  StopAllCoroutines();
  // Drops a DoActions still pending from OnEnable when the skeleton is killed in its first two
  // seconds.
  CancelInvoke();
  isDie = true;
  if (RagdollController* rc = ragdollController.get()) {
    StartCoroutine(FadeOutPinWeight(), "FadeOutPinWeight");
    StartCoroutine(FadeOutMuscleWeight(), "FadeOutMuscleWeight");
    rc->Kill();
    if (myAgent) myAgent->SetEnabled(false);
  }
  if (mimimapPoint) mimimapPoint->SetActive(false);
  if (Tovo_GameUI* ui = Tovo_GameUI::Instance.get()) ui->OnEnemyDie();
}

Routine NewEnemy::FadeOutPinWeight() {
  while (ragdollController && ragdollController->pinWeight > 0) {
    RagdollController* rc = ragdollController.get();
    // Moves at a fixed rate whatever the frame time: at a speed of 5 and frames of 0.02 seconds it
    // loses 0.1 per frame, so a weight of 1 is gone after about ten frames.
    rc->pinWeight = Mathf::MoveTowards(rc->pinWeight, 0, fadeOutPinWeightSpeed * Time::deltaTime);
    co_await NextFrame{};
  }
}

Routine NewEnemy::FadeOutMuscleWeight() {
  while (ragdollController && ragdollController->muscleWeight > 0) {
    RagdollController* rc = ragdollController.get();
    // Heads for deadMuscleWeight rather than for 0, so the dead body can keep some stiffness.
    rc->muscleWeight =
        Mathf::MoveTowards(rc->muscleWeight, deadMuscleWeight, fadeOutMuscleWeightSpeed * Time::deltaTime);
    co_await NextFrame{};
  }
}

// Switches off the colliders on the listed bones only; colliders on other objects stay as they
// are.
void NewEnemy::SkeleonDownGround() {
  for (auto& bone : boneObjs)
    if (bone)
      for (Collider* c : bone->GetComponents<Collider>()) c->SetEnabled(false);
}

void NewEnemy::SkeletonDestory() {
  for (auto& bone : boneObjs)
    if (bone) bb::Destroy(bone.get());
  // The parent is destroyed together with everything below it, this object included. Without a
  // parent only the listed bones go.
  if (Transform* parent = transform()->parent()) bb::Destroy(parent->gameObject());
}
