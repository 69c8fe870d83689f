#pragma once
// The ragdoll controller: body parts ("muscles") are rigid bodies joined by
// joints that follow an animated skeleton ("targets") while the puppet is
// alive. Each fixed step, a part is pulled towards its target's world pose
// (pin: master pin x part pin x muscle weights) and turned towards its
// target's pose relative to its parent part (muscle weight). Kill drops the
// pin at once and lets the muscles go, so gravity folds the body, and leaves
// them damping the joints; the mapping weight blends what is drawn between the
// animation and the bodies.
#include <string>
#include <vector>

#include "platform/engine/core/engine.h"
#include "platform/engine/physics/physics.h"

namespace bb {

enum class PuppetState { Alive, Dead };

struct Muscle {
  std::string name;
  Ref<Rigidbody> rigidbody;
  Ref<Transform> target;  // the animated bone this part follows
  int parent = -1;        // index of the part it is jointed to, -1 for the root part
  float pinWeight = 1;    // per part, 0..1, times the master weights
  float muscleWeight = 1;
  Ref<Transform> visual;  // optional: drawn at the mapped pose

  // Kept by the controller.
  float pinWeightMlp = 1;        // lowered by hits, regained over time
  Vector3 targetOffsetPosition;  // the part's pose in its target's space
  Quaternion targetOffsetRotation;
  Vector3 visualOffsetPosition;  // the visual's pose in the part's space
  Quaternion visualOffsetRotation;
};

class RagdollController : public Component {
 public:
  // Master weights, 0..1.
  float pinWeight = 1;
  float muscleWeight = 1;
  float mappingWeight = 1;  // 0: draw the animation, 1: draw the bodies

  float regainPinSpeed = 1;           // per second, a struck part's pin comes back
  float unpinNeighbours = 0.5f;       // share of a hit's unpin taken by the parts jointed to it
  float unpinnedMuscleWeight = 0.3f;  // muscles of a fully unpinned part work at this share
  float killDuration = 1;             // seconds in which a dead puppet's muscles let go of the pose
  float deadMuscleDamper = 0.2f;      // then, share of a joint's spin they take out per step (x muscle weights)
  float teleportDistance = 2;         // a pinned part this far from its target brings the body there at once
  // A living puppet that holds its pose, fully pinned, this long has its parts
  // posed as kinematic bodies on the animation (no joints, no solver work)
  // until a hit, a kill or a weight below 1 lets them go again.
  float poseAfter = 0.25f;      // seconds
  float poseTolerance = 0.05f;  // metres from the animated pose that count as holding it
  // A dead puppet whose parts all stay slower than these for sleepAfter is put
  // to sleep where it lies (it wakes when something moving touches it).
  float restSpeed = 0.3f;   // metres per second
  float restSpin = 2.0f;    // radians per second
  float sleepAfter = 0.5f;  // seconds

  // Whether every simulated part sleeps.
  bool isAsleep() const;

  // Whether the parts are posed on the animation (kinematic) rather than simulated.
  bool isPosed() const { return posed_; }

  PuppetState state() const { return state_; }
  void SetState(PuppetState value);
  void Kill() { SetState(PuppetState::Dead); }
  bool isAlive() const { return state_ == PuppetState::Alive; }

  // Adds a part that follows `target` from its present pose relative to it, and
  // gives its object a CollisionBroadcaster. `visual`, when given, is drawn at
  // the mapped pose, keeping its present pose relative to the part.
  int AddMuscle(Rigidbody* rigidbody, Transform* target, int parent = -1, Transform* visual = nullptr);
  const std::vector<Muscle>& muscles() const { return muscles_; }
  Muscle* muscle(int index);
  int IndexOf(const Rigidbody* rigidbody) const;

  // Pushes a part with `force` for one fixed step at `point` and lowers its pin
  // (and, by `unpinNeighbours`, its neighbours') by `unpin`.
  void Hit(int muscleIndex, float unpin, Vector3 force, Vector3 point);
  // Every part jumps to its target's pose, at rest, fully pinned again.
  void ResetPose();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };
  bool Goal(const Muscle& m, Pose& out) const;
  void Drive(float dt);
  bool FullyPinned() const;
  void PoseParts();     // simulated parts become kinematic, on the animation
  void ReleaseParts();  // back to simulated bodies, moving as the animation moved them
  void FollowAnimation();

  std::vector<Muscle> muscles_;
  std::vector<Pose> goals_;  // per step scratch, kept to spare allocations
  std::vector<char> hasGoal_;
  std::vector<char> posedPart_;  // made kinematic by the posing (others may be kinematic by their owner)
  bool posed_ = false;
  float calmTime_ = 0;
  float restTime_ = 0;
  PuppetState state_ = PuppetState::Alive;
  float deadTime_ = 0;
  uint64_t mappedAt_ = 0;  // Transform::changeStamp() after the last mapping of the visuals; 0: none yet
  float mappedWeight_ = -1;
  EventToken stepToken_ = 0;
};

}  // namespace bb
