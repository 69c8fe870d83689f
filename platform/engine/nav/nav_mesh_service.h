#pragma once
// The per-world navigation service: the Detour mesh, its query object and the
// crowd that moves the agents (in the animate phase of the frame).
#include <memory>
#include <vector>

#include "platform/engine/nav/nav_mesh.h"
#include "platform/engine/nav/nav_mesh_agent.h"
#include "platform/engine/nav/nav_mesh_door.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace bb {

class NavMeshService : public WorldService {
 public:
  NavMeshService();
  ~NavMeshService() override;

  void OnSceneBuilt() override;
  void OnSceneUnloaded() override;
  void OnAnimate() override;

  // A failed build keeps the previous mesh; a scene without marked geometry has none.
  bool Build(const NavMeshBuildSettings& settings, bool sceneLoad = false);
  void Clear();
  bool built() const { return mesh_ != nullptr; }
  dtNavMeshQuery* query() { return query_; }
  dtCrowd* crowd() { return crowd_; }
  int polygonCount() const { return polygons_; }

  void Add(NavMeshAgent* a);
  void Remove(NavMeshAgent* a);
  bool Place(NavMeshAgent* a, Vector3 position);
  void ApplyTarget(NavMeshAgent* a);
  float RemainingDistance(const NavMeshAgent* a) const;
  // The nearest mesh point and polygon within `extents` (half sizes).
  bool Nearest(Vector3 p, Vector3 extents, Vector3& out, unsigned int& ref) const;

  static NavMeshService* Find();
  // The current world's service with the scene's mesh built if it was not yet
  // (the service may first be needed after its scene was built).
  static NavMeshService& Get();

  // How many polygons of the mesh belong to `door` (0 when it was not there at the build).
  int DoorPolygonCount(const NavMeshDoor* door) const;

 private:
  struct DoorSpan {
    Ref<NavMeshDoor> door;
    std::vector<unsigned int> polys;
    Vector3 restMin, restMax;  // where it stood at the build
    float floorY = 0;
    bool blocking = false;
  };
  bool Blocks(const DoorSpan& span) const;
  // Switches the polygons of doors that opened or closed; agents under way plan again.
  void UpdateDoors(bool initial);
  void Update(float dt);
  void RemoveFromCrowd(NavMeshAgent* a);
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  int polygons_ = 0;
  float agentHeight_ = 2;
  std::vector<DoorSpan> doors_;
  bool attempted_ = false;  // a build was tried for the current scene
  std::vector<NavMeshAgent*> agents_;
};

}  // namespace bb
