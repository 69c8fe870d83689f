#pragma once
// GPU copies of the unit primitives (uploaded once per context) and of meshes made in code
// (uploaded on first draw, dropped once the last handle to the mesh is gone), drawn instanced:
// each instance's model matrix and colour come from a buffer the caller fills (see InstanceData).
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "platform/engine/render/mesh_data.h"
#include "platform/engine/render/primitive_type.h"

namespace bb {

class Mesh;

// One instance as the scene shader reads it (attribute slots in scene_shaders.h).
struct InstanceData {
  float model[16];
  float color[4];
};

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  void Upload();  // needs a current context
  // `count` instances of `type` (or of `mesh` when set) whose data starts at `firstInstance`
  // in `instanceBuffer`. Returns the triangles of one instance (0: nothing drawn).
  int DrawInstanced(PrimitiveType type, const Mesh* mesh, unsigned instanceBuffer, size_t firstInstance, int count);
  void DropReleased();  // frees GPU copies of meshes gone since the last call; once a frame
  void Release();

 private:
  struct Gpu {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int count = 0;
  };
  static Gpu Make(const MeshData& m);
  static void Free(Gpu& g);
  std::array<Gpu, 5> meshes_{};
  std::unordered_map<uint64_t, Gpu> custom_;
  bool uploaded_ = false;
};

}  // namespace bb
