#pragma once
// Shorthands for building models in code: parts placed between points or at a pose,
// painted, merged into one mesh; and a little weathering so painted parts do not read as
// plastic. Shared by the bones, guns, spiders and props.
#include "platform/engine/render/mesh_builders.h"

namespace art {

// A capsule of radius `r` from `a` to `b` (rounded ends): a bone, a finger, a rib segment.
void Bone(bb::MeshData& m, bb::Vector3 a, bb::Vector3 b, float r, bb::Color c, int segments = 8);
// A capped cylinder (cone when one radius is 0) from `a` to `b`.
void Rod(bb::MeshData& m, bb::Vector3 a, bb::Vector3 b, float ra, float rb, bb::Color c, int segments = 10);
void Blob(bb::MeshData& m, bb::Vector3 centre, bb::Vector3 radii, bb::Color c, bb::Quaternion rot = {},
          int segments = 12, int rings = 8);
void Block(bb::MeshData& m, bb::Vector3 centre, bb::Vector3 size, float bevel, bb::Color c, bb::Quaternion rot = {});
// A flat outline (XY, the model's side view: y up, x towards the muzzle = +z) cut to
// `thickness` across X and placed at `centre`.
void Profile(bb::MeshData& m, const std::vector<bb::Vector2>& outline, float thickness, bb::Vector3 centre,
             bb::Color c);

// Darkens vertex colours by a fixed pattern of `amount` (0..1): grime and wear.
void Weather(bb::MeshData& m, float amount, float scale = 40);

bb::Color Mix(bb::Color a, bb::Color b, float t);

}  // namespace art
