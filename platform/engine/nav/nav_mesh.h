#pragma once
// The navigation mesh: built from the colliders marked navStatic when a scene
// has been built (or on demand with NavMesh::Build), queried for points and
// paths, and walked by NavMeshAgents.
#include <vector>

#include "platform/engine/core/engine.h"

namespace bb {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.3f;
  float cellHeight = 0.2f;
  float regionMinSize = 8;  // cells per side
  float regionMergeSize = 20;
  float edgeMaxLength = 12;        // metres
  float edgeMaxError = 1.3f;       // cells
  float detailSampleDistance = 6;  // cells
  float detailSampleMaxError = 1;  // cell heights
};

struct NavMeshHit {
  Vector3 position;
  float distance = 0;
  bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };

struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void ClearCorners() { corners.clear(); }
};

namespace NavMesh {
inline NavMeshBuildSettings settings;
// Rebuilds from the current scene's marked geometry; false (and a log line) when nothing walkable was found.
bool Build();
bool IsBuilt();
// The nearest point of the mesh within maxDistance of `source`.
bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask = ~0);
// Corners from `from` to `to`; partial when `to` cannot be reached (ends as close as it gets).
bool CalculatePath(Vector3 from, Vector3 to, int areaMask, NavMeshPath& path);
int polygonCount();
}  // namespace NavMesh

}  // namespace bb
