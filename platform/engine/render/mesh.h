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

class Mesh {
 public:
  explicit Mesh(MeshData data, std::string name = {});
  ~Mesh();
  Mesh(const Mesh&) = delete;
  Mesh& operator=(const Mesh&) = delete;

  const MeshData& data() const { return data_; }
  const std::string& name() const { return name_; }
  uint64_t id() const { return id_; }  // unique for the process; never reused
  Vector3 boundsMin() const { return min_; }
  Vector3 boundsMax() const { return max_; }

 private:
  MeshData data_;
  std::string name_;
  uint64_t id_;
  Vector3 min_, max_;
};

using MeshHandle = std::shared_ptr<const Mesh>;

MeshHandle MakeMesh(MeshData data, std::string name = {});

// Ids of meshes freed since the last call, for a GPU cache to drop its copies. Only
// recorded while some cache listens, so a headless run never collects them.
void ListenForReleasedMeshes(bool on);
std::vector<uint64_t> TakeReleasedMeshes();

}  // namespace bb
