#include "platform/engine/render/gl/mesh_cache.h"

#include <epoxy/gl.h>

#include "platform/engine/render/gl/scene_shaders.h"
#include "platform/engine/render/primitive_mesh.h"

namespace bb {

MeshCache::~MeshCache() { Release(); }

void MeshCache::Upload() {
  if (uploaded_) return;
  for (int i = 0; i < static_cast<int>(meshes_.size()); ++i) {
    MeshData m = BuildPrimitiveMesh(static_cast<PrimitiveType>(i));
    Gpu& g = meshes_[i];
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(shaders::kPositionSlot);
    glVertexAttribPointer(shaders::kPositionSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(shaders::kNormalSlot);
    glVertexAttribPointer(shaders::kNormalSlot, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    for (int c = 0; c < 5; ++c) {
      glEnableVertexAttribArray(static_cast<GLuint>(shaders::kModelSlot + c));
      glVertexAttribDivisor(static_cast<GLuint>(shaders::kModelSlot + c), 1);
    }
    g.count = static_cast<int>(m.indices.size());
  }
  glBindVertexArray(0);
  uploaded_ = true;
}

void MeshCache::DrawInstanced(PrimitiveType type, unsigned instanceBuffer, size_t firstInstance, int count) const {
  const Gpu& g = meshes_[static_cast<size_t>(type)];
  if (!g.vao || count <= 0) return;
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const size_t base = firstInstance * sizeof(InstanceData);
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(static_cast<GLuint>(shaders::kModelSlot + c), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
  glVertexAttribPointer(shaders::kColorSlot, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
  glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, count);
}

void MeshCache::Release() {
  if (!uploaded_) return;
  for (Gpu& g : meshes_) {
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    glDeleteVertexArrays(1, &g.vao);
    g = {};
  }
  uploaded_ = false;
}

}  // namespace bb
