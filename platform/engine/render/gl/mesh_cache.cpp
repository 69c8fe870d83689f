/*
 * Keeps GPU copies of meshes and draws them instanced. Upload builds the primitives up front,
 * indexed by PrimitiveType, while other meshes are uploaded on their first draw and kept by id.
 * DropReleased frees the copies of meshes reported as released, and Release frees everything. The
 * uploaded_ flag ties these together: outside the span from Upload to Release no custom mesh is
 * taken in and nothing is freed. The GL work needs a current context.
 */
#include "platform/engine/render/gl/mesh_cache.h"

#include <epoxy/gl.h>

#include "platform/engine/render/gl/scene_shaders.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/primitive_mesh.h"

namespace bb {

// Makes GL calls if the cache is still uploaded, so the context must outlive it or Release must
// run earlier.
MeshCache::~MeshCache() { Release(); }

MeshCache::Gpu MeshCache::Make(const MeshData& m) {
  Gpu g;
  glGenVertexArrays(1, &g.vao);
  glGenBuffers(1, &g.vbo);
  glGenBuffers(1, &g.ibo);
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(),
               GL_STATIC_DRAW);
  // The vertex array records this binding, so it must be bound while g.vao is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
               GL_STATIC_DRAW);
  auto attrib = [](int slot, GLint size, size_t offset) {
    glEnableVertexAttribArray(static_cast<GLuint>(slot));
    glVertexAttribPointer(static_cast<GLuint>(slot), size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offset));
  };
  attrib(shaders::kPositionSlot, 3, offsetof(MeshVertex, position));
  attrib(shaders::kNormalSlot, 3, offsetof(MeshVertex, normal));
  attrib(shaders::kVertexColorSlot, 4, offsetof(MeshVertex, color));
  attrib(shaders::kUvSlot, 2, offsetof(MeshVertex, uv));
  // The tangent and its handedness read as one vec4 (w = 0: box-mapped in the shader).
  static_assert(offsetof(MeshVertex, handedness) == offsetof(MeshVertex, tangent) + 3 * sizeof(float));
  attrib(shaders::kTangentSlot, 4, offsetof(MeshVertex, tangent));
  // These slots advance once per instance instead of once per vertex. Their pointers are left to
  // DrawInstanced, since the instance buffer and the starting offset change from draw to draw.
  for (int c = 0; c < 5; ++c) {
    glEnableVertexAttribArray(static_cast<GLuint>(shaders::kModelSlot + c));
    glVertexAttribDivisor(static_cast<GLuint>(shaders::kModelSlot + c), 1);
  }
  g.count = static_cast<int>(m.indices.size());
  glBindVertexArray(0);
  return g;
}

void MeshCache::Free(Gpu& g) {
  glDeleteBuffers(1, &g.vbo);
  glDeleteBuffers(1, &g.ibo);
  glDeleteVertexArrays(1, &g.vao);
  g = {};
}

void MeshCache::Upload() {
  if (uploaded_) return;
  // The array index is the enum value, which DrawInstanced relies on when it looks a primitive up.
  for (int i = 0; i < static_cast<int>(meshes_.size()); ++i)
    meshes_[i] = Make(BuildPrimitiveMesh(static_cast<PrimitiveType>(i)));
  ListenForReleasedMeshes(true);
  uploaded_ = true;
}

int MeshCache::DrawInstanced(PrimitiveType type, const Mesh* mesh, unsigned instanceBuffer, size_t firstInstance,
                             int count) {
  if (count <= 0) return 0;
  const Gpu* g = &meshes_[static_cast<size_t>(type)];
  if (mesh) {
    // A mesh taken in before Upload would escape both DropReleased and Release, which return early
    // until then.
    if (!uploaded_ || mesh->data().indices.empty()) return 0;
    auto it = custom_.find(mesh->id());
    // Uploaded once per id: later changes to the data under the same id would not reach the GPU
    // copy.
    if (it == custom_.end()) it = custom_.emplace(mesh->id(), Make(mesh->data())).first;
    g = &it->second;
  }
  if (!g->vao) return 0;
  glBindVertexArray(g->vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  // The batch's start is built into the attribute pointers, so the draw call itself counts
  // instances from zero. Within the model, column 2 begins 2 * 4 * 4 = 32 bytes in.
  const size_t base = firstInstance * sizeof(InstanceData);
  for (int c = 0; c < 4; ++c)
    glVertexAttribPointer(static_cast<GLuint>(shaders::kModelSlot + c), 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<const void*>(base + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
  glVertexAttribPointer(shaders::kColorSlot, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        reinterpret_cast<const void*>(base + offsetof(InstanceData, color)));
  glDrawElementsInstanced(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr, count);
  // Triangles of one instance, not of the whole batch: 36 indices give 12 whatever `count` is.
  return g->count / 3;
}

void MeshCache::DropReleased() {
  if (!uploaded_) return;
  for (uint64_t id : TakeReleasedMeshes()) {
    auto it = custom_.find(id);
    // A mesh released without ever being drawn here has no copy to free.
    if (it == custom_.end()) continue;
    Free(it->second);
    custom_.erase(it);
  }
}

void MeshCache::Release() {
  if (!uploaded_) return;
  for (Gpu& g : meshes_) Free(g);
  for (auto& [id, g] : custom_) Free(g);
  custom_.clear();
  ListenForReleasedMeshes(false);
  uploaded_ = false;
}

}  // namespace bb
