#pragma once
// Bones made in code for the humanoid puppet: a skull with eye sockets and a jaw, a spine
// with a rib cage, a pelvis, arm and leg bones, hands and feet. Each part's mesh sits in
// its body's own frame (a 1.8 m figure), so it rides the ragdoll alive and limp alike.
#include "platform/engine/render/mesh.h"
#include "platform/ragdoll/humanoid_puppet.h"

// Where the bones switch to their coarser versions (MeshLod::distance): from the middle distance
// on round shapes have fewer facets, ribs and fingers fewer, plainer pieces and the toes are one;
// far off the rounds go coarser still, the spine is one column and the fingers one shape. The far version is also
// what every skeleton casts into the shadow map.
inline constexpr float kSkeletonMiddleDistance = 8.0f;
inline constexpr float kSkeletonFarDistance = 18.0f;

// The bone mesh of one part with its coarser versions, built on first use and shared by every
// skeleton.
bb::MeshHandle SkeletonPartMesh(bb::HumanoidPart part);

// Puts the bone meshes on a puppet's part renderers ("<Part>Mesh", colours kept), sized to
// the figure's height.
void DressSkeleton(const bb::HumanoidPuppet& puppet, float height = 1.8f);
