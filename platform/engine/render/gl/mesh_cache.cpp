#include "platform/engine/render/gl/mesh_cache.h"

#include <epoxy/gl.h>

#include <cstddef>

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
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    g.count = static_cast<int>(m.indices.size());
  }
  glBindVertexArray(0);
  uploaded_ = true;
}

void MeshCache::Draw(PrimitiveType type) const {
  const Gpu& g = meshes_[static_cast<size_t>(type)];
  if (!g.vao) return;
  glBindVertexArray(g.vao);
  glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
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
