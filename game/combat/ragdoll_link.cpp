#include "game/combat/ragdoll_link.h"

// The platform's ragdoll controller has not landed yet: until it does, a
// skeleton has no controller and no broadcasters, so hits push the struck
// part's rigid body directly and a death skips the fades (both allowed paths).
namespace RagdollLink {

bb::Component* FindController(bb::GameObject*) { return nullptr; }
bb::Component* BroadcasterOf(bb::Rigidbody*) { return nullptr; }
void Hit(bb::Component*, float, bb::Vector3, bb::Vector3) {}
void Kill(bb::Component*) {}
void SetAlive(bb::Component*) {}
float PinWeight(bb::Component*) { return 0; }
void SetPinWeight(bb::Component*, float) {}
float MuscleWeight(bb::Component*) { return 0; }
void SetMuscleWeight(bb::Component*, float) {}
void SetMappingWeight(bb::Component*, float) {}

}  // namespace RagdollLink
