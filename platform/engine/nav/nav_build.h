#pragma once
// Turns marked level geometry into Detour navigation-mesh data with Recast.
#include <vector>

#include "platform/engine/nav/nav_mesh.h"

namespace bb {

// Walkable floor inside this box becomes polygons of one door (area 1 + index).
struct NavDoorVolume {
  Vector3 min, max;
};
constexpr int kMaxNavDoors = 62;  // Recast areas 1..62; 63 is plain walkable floor

struct NavGeometry {
  std::vector<float> verts;  // x, y, z
  std::vector<int> tris;
  std::vector<NavDoorVolume> doors;
  void AddBox(const Vector3 corners[8], Vector3 centre);
  bool empty() const { return tris.empty(); }
};

// The solid, enabled, active colliders marked navStatic in the current world,
// and the resting places of the doors (`doorsOut`, in the same order as `doors`).
class NavMeshDoor;
NavGeometry CollectNavGeometry(std::vector<NavMeshDoor*>* doorsOut = nullptr);

struct NavMeshData {
  unsigned char* data = nullptr;  // owned by whoever inits a dtNavMesh with it
  int size = 0;
  int polygons = 0;
};
// False (with a log line) when the geometry holds no walkable surface.
bool BuildNavMeshData(const NavGeometry& geo, const NavMeshBuildSettings& s, NavMeshData& out);

}  // namespace bb
