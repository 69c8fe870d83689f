/*
 * Builds meshes with their bounds, picks the version to draw at a distance, and queues the ids of
 * destroyed meshes for a GPU cache. A destructor queues its id only while at least one listener is
 * registered. Taking the queue empties it, so each id is handed out once.
 */
#include "platform/engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace bb {
namespace {

std::atomic<uint64_t> g_nextId{1};
std::atomic<int> g_listeners{0};
std::mutex g_releasedMutex;
std::vector<uint64_t> g_released;

}  // namespace

Mesh::Mesh(MeshData data, std::string name, MeshDetail detail)
    : data_(std::move(data)), name_(std::move(name)), detail_(std::move(detail)), id_(g_nextId++) {
  // Without vertices there is no first position to start the box from, and the radius stays 0.
  if (data_.vertices.empty()) return;
  min_ = max_ = data_.vertices[0].position;
  for (const MeshVertex& v : data_.vertices) {
    min_ = {std::min(min_.x, v.position.x), std::min(min_.y, v.position.y), std::min(min_.z, v.position.z)};
    max_ = {std::max(max_.x, v.position.x), std::max(max_.y, v.position.y), std::max(max_.z, v.position.z)};
  }
  const Vector3 centre = (min_ + max_) * 0.5f;
  float far = 0;
  for (const MeshVertex& v : data_.vertices) far = std::max(far, (v.position - centre).sqrMagnitude());
  radius_ = std::sqrt(far);
}

const Mesh* MeshDetail::AtDistance(float distance) const {
  // The farthest switch already passed, whatever order the list was given in.
  const Mesh* out = nullptr;
  float reached = 0;
  // With switches at 40 and 15, distance 50 takes 40 and then rejects 15, which is below
  // `reached`; distance 20 takes only 15. On a tie the later entry wins.
  for (const MeshLod& l : lods)
    if (l.mesh && distance >= l.distance && (!out || l.distance >= reached)) {
      out = l.mesh.get();
      reached = l.distance;
    }
  return out;
}

const Mesh* Mesh::AtDistance(float distance) const {
  const Mesh* coarser = detail_.AtDistance(distance);
  return coarser ? coarser : this;
}

Mesh::~Mesh() {
  if (g_listeners.load() <= 0) return;
  std::lock_guard lock(g_releasedMutex);
  g_released.push_back(id_);
}

MeshHandle MakeMesh(MeshData data, std::string name, MeshDetail detail) {
  return std::make_shared<const Mesh>(std::move(data), std::move(name), std::move(detail));
}

void ListenForReleasedMeshes(bool on) {
  if (on) {
    ++g_listeners;
    return;
  }
  // When the last listener leaves, ids still waiting are dropped. The count is reset to 0 in case
  // off was called more often than on.
  if (--g_listeners <= 0) {
    g_listeners = 0;
    std::lock_guard lock(g_releasedMutex);
    g_released.clear();
  }
}

std::vector<uint64_t> TakeReleasedMeshes() {
  std::lock_guard lock(g_releasedMutex);
  std::vector<uint64_t> out;
  out.swap(g_released);
  return out;
}

}  // namespace bb
