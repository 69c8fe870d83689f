#pragma once
// A mesh made in code: built once, then shared by handle among any number of
// MeshRenderers. The window uploads each one once, on first draw, and frees the GPU copy
// when the last handle goes. Immutable after construction so the GPU copy never goes stale.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/render/mesh_data.h"

namespace bb {

class Mesh;
using MeshHandle = std::shared_ptr<const Mesh>;

// A coarser version of a model, drawn in its place from `distance` on: metres from the eye to the
// object, as seen through a 60 degree lens at the model's built size (a zoomed view or a model
// scaled up switches farther out, one scaled down nearer).
struct MeshLod {
  MeshHandle mesh;
  float distance = 0;
};
// What a model carries besides itself: its coarser versions (of those whose distance is passed,
// the farthest is drawn), and a stand-in the sun's shadow map draws instead of whichever version
// the view shows (none: the version shown).
struct MeshDetail {
  std::vector<MeshLod> lods;
  MeshHandle shadow;

  // The coarser version `distance` calls for (see MeshLod), none while the full one holds.
  const Mesh* AtDistance(float distance) const;
};

class Mesh {
 public:
  explicit Mesh(MeshData data, std::string name = {}, MeshDetail detail = {});
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const MeshData& data() const { return data_; }
  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }  // unique for the process; never reused
  Vector3 boundsMin() const { return min_; }
  Vector3 boundsMax() const { return max_; }
  // The farthest vertex from the box's centre: a sphere there this wide holds the mesh, often
  // well inside the box's corners (a round one exactly).
  float boundsRadius() const { return radius_; }
  const MeshDetail& detail() const { return detail_; }
  // The version to draw at `distance` (already set to the 60 degree lens and the built size).
  const Mesh* AtDistance(float distance) const;
  int triangleCount() const { return static_cast<int>(data_.indices.size() / 3); }

 private:
  MeshData data_;
  std::string name_;
  MeshDetail detail_;
  uint64_t id_;
  Vector3 min_, max_;
  float radius_ = 0;
};

MeshHandle MakeMesh(MeshData data, std::string name = {}, MeshDetail detail = {});

// Ids of meshes freed since the last call, for a GPU cache to drop its copies. Only
// recorded while some cache listens, so a headless run never collects them.
void ListenForReleasedMeshes(bool on);
std::vector<uint64_t> TakeReleasedMeshes();

}  // namespace bb
