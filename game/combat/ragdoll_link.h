#pragma once
// The few ragdoll-controller operations the skeleton uses, in one place, so
// the behaviour code does not depend on how the controller is put together.
// Controllers and broadcasters are passed as their components; null is fine
// everywhere and does nothing.
#include "platform/engine/core/engine.h"

namespace bb {
class Rigidbody;
}

namespace RagdollLink {
// The controller on `root` or below it.
bb::Component* FindController(bb::GameObject* root);
// The collision broadcaster of a body part's rigid body.
bb::Component* BroadcasterOf(bb::Rigidbody* body);
// Pushes the part: unpins it by `unpin` and applies `impulse` at `point`.
void Hit(bb::Component* broadcaster, float unpin, bb::Vector3 impulse, bb::Vector3 point);

void Kill(bb::Component* controller);
void SetAlive(bb::Component* controller);
float PinWeight(bb::Component* controller);
void SetPinWeight(bb::Component* controller, float w);
float MuscleWeight(bb::Component* controller);
void SetMuscleWeight(bb::Component* controller, float w);
void SetMappingWeight(bb::Component* controller, float w);
}  // namespace RagdollLink
