#pragma once
// Shorthands for building models in code: parts placed between points or at a pose,
// painted, merged into one mesh; and a little weathering so painted parts do not read as
// plastic. Shared by the bones, guns, spiders and props.
#include <functional>
#include <string>

#include "platform/engine/render/mesh.h"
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

// How finely one version of a model is built: 0 the full model, 1 the middle distance, 2 far off
// (and the shadow map's stand-in). Round shapes lose facets and bevels go; each model decides what
// else it merges or leaves out, keeping every part where it is and about its size.
struct Detail {
  int level = 0;
  // Segments round a shape, and rings along it (even: one runs round the middle), for one built with `full`.
  int Round(int full) const;
  int Rings(int full) const;
  // Bevels are lost below a few pixels; a plain box is a quarter of the triangles.
  float Bevel(float bevel) const { return level == 0 ? bevel : 0.0f; }
};
// The parts above at a detail level. Away from the eye a capsule's round ends are lost, so from
// the middle level on `Bone` is a rod as long.
void Bone(bb::MeshData& m, const Detail& d, bb::Vector3 a, bb::Vector3 b, float r, bb::Color c, int segments = 8);
void Rod(bb::MeshData& m, const Detail& d, bb::Vector3 a, bb::Vector3 b, float ra, float rb, bb::Color c,
         int segments = 10);
void Blob(bb::MeshData& m, const Detail& d, bb::Vector3 centre, bb::Vector3 radii, bb::Color c, bb::Quaternion rot = {},
          int segments = 12, int rings = 8);
void Block(bb::MeshData& m, const Detail& d, bb::Vector3 centre, bb::Vector3 size, float bevel, bb::Color c,
           bb::Quaternion rot = {});

// A model built by `build` at the three levels: the full mesh carrying the middle version from
// `middle` metres on and the far one from `far` on, the far one also its shadow stand-in.
bb::MeshHandle MakeDetailedMesh(const std::string& name, float middle, float far,
                                const std::function<bb::MeshData(const Detail&)>& build);

// Darkens vertex colours by a fixed pattern of `amount` (0..1): grime and wear.
void Weather(bb::MeshData& m, float amount, float scale = 40);

bb::Color Mix(bb::Color a, bb::Color b, float t);

}  // namespace art
