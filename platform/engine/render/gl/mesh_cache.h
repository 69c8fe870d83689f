#pragma once
// GPU copies of the unit primitives, uploaded once per context, drawn instanced: each instance's
// model matrix and colour come from a buffer the caller fills (see InstanceData).
#include <array>
#include <cstddef>

#include "platform/engine/render/primitive_type.h"

namespace bb {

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
  // `count` instances of `type` whose data starts at `firstInstance` in `instanceBuffer`.
  void DrawInstanced(PrimitiveType type, unsigned instanceBuffer, size_t firstInstance, int count) const;
  void Release();

 private:
  struct Gpu {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int count = 0;
  };
  std::array<Gpu, 5> meshes_{};
  bool uploaded_ = false;
};

}  // namespace bb
