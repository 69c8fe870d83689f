#pragma once
// GPU copies of the unit primitives, uploaded once per context.
#include <array>

#include "platform/engine/render/primitive_type.h"

namespace bb {

class MeshCache {
 public:
  MeshCache() = default;
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  void Upload();  // needs a current context
  void Draw(PrimitiveType type) const;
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
