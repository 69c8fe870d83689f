#pragma once
// The ragdoll skeleton of every level: born at a random cover point in the
// level's look, it guards between cover points, spots the player, runs at the
// player and shoots short hits; hits on its body parts take exact damage and
// push the parts; at 0 it goes limp and counts down the level.
#include <vector>

#include "platform/engine/anim/animator.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/nav/nav_mesh_agent.h"
#include "platform/engine/physics/raycast_hit.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/ragdoll/collision_broadcaster.h"
#include "platform/ragdoll/ragdoll_controller.h"

// The skinned body as the renderer has it: material 0 is the body, material 1
// the head, each a set of body-part renderers. A texture here is a colour.
struct SkeletonMesh {
  std::vector<bb::Ref<bb::MeshRenderer>> bodyParts;  // material 0
  std::vector<bb::Ref<bb::MeshRenderer>> headParts;  // material 1
  void SetMainTexture(int material, bb::Color texture) const;
};

class NewEnemy : public bb::Component {
 public:
  enum class State : int32_t { Idle = 0, Guard = 1, FindPlayer = 2, Trace = 3, Fire = 4 };

  bb::Ref<bb::RagdollController> ragdollController;
  float fadeOutPinWeightSpeed = 0.5f;
  float fadeOutMuscleWeightSpeed = 0.5f;
  float deadMuscleWeight = 0.1f;
  std::vector<bb::Ref<bb::GameObject>> boneObjs;
  bb::Ref<bb::GameObject> mimimapPoint;
  int maxHealth = 100;
  int currentHealth = 100;
  State currentState = State::Guard;
  bb::Ref<bb::GameObject> m_Player;
  bb::Ref<bb::Transform> myPlayerCamTransform;
  std::vector<bb::Ref<bb::Transform>> coverNodes;
  bb::Vector3 myTargetPos;
  bb::Ref<bb::NavMeshAgent> myAgent;
  bb::Ref<bb::Animator> myAnimator;
  bb::Ref<bb::Transform> myTransform;
  int mapLayerMask = 0;
  int viewAngle = 170;
  int viewRange = 30;
  int viewRangeSqrd = 900;
  float attackDist = 2.8f;
  float attackDistSqrd = 2.8f * 2.8f;
  float runSpeed = 4;
  float ProjectileFiringRate = 0.3f;
  float enemyFiringRate = 2;
  float m_NextAllowedFireTime = 0;
  int ProjectileCount = 1;
  const bb::Template* ProjectileTemplate = nullptr;
  bool useSpread = true;
  float ProjectileSpread = 0;
  float forwardsValue = 0;
  float animationDampTime = 0.1f;
  int forwardId = 0, isMovingId = 0, isDancingId = 0, fireId = 0, canFireId = 0;
  bool isDie = false;
  bool isGameOver = false;
  bool isMoving = false;
  bool isDancing = false;
  bool canFire = true;
  bool lookAtPlayer = false;
  bool hasFindPlayer = false;
  bb::Color skeletonBodyNormal, skeletonHeadNormal, skeletonBodyDark, skeletonHeadDark;
  bb::Color skeletonBodyFresh, skeletonHeadFresh, skeletonBodyMage, skeletonHeadMage;
  bb::Ref<bb::GameObject> FreshObjA, FreshObjB, DarkObjA, DarkObjB, DarkObjC, MageObjA, MageObjB, MageObjC;
  SkeletonMesh skeletonMesh;
  bb::AudioClipPtr FireSound;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void OnMessage(std::string_view message, const bb::MessageArg& arg) override;

  void DoActions();
  void DoDamage(int damage, bb::CollisionBroadcaster* broadcaster, float unpin, float force, const bb::Ray& myRay,
                const bb::RaycastHit& myHit);
  void TryFire();
  void SkeleonDownGround();
  void SkeletonDestory();

 private:
  void ApplySkeletonKind();
  // Game over: the routines stop, the agent holds, the run animation ends.
  void StopForGameOver();
  void GuardMove();
  void Fire();
  void DoDie();
  bb::Vector3 PlayerPosition() const;
  float SqrDistanceToPlayer() const;
  bool SightClear() const;
  bb::Routine FindPlayer();
  bb::Routine DoAIAction();
  bb::Routine FadeOutPinWeight();
  bb::Routine FadeOutMuscleWeight();

  bb::EventToken gameOverToken_ = 0;
};
