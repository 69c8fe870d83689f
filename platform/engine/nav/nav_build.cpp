/*
 * Builds navigation-mesh data from level colliders in two steps. First, marked colliders are
 * gathered as boxes of outward-facing triangles, and doors as volumes. Then Recast voxelises the
 * triangles, keeps the floor an agent can stand on, marks the door volumes as separate areas and
 * traces polygons, which Detour packs into one data block. A door's position in the list decides
 * its area number, so the order set while collecting must survive until the build.
 */
#include "platform/engine/nav/nav_build.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

#include "platform/engine/nav/nav_mesh_door.h"
#include "platform/engine/physics/collider.h"

namespace bb {

// Corner i must have bit 0 set for high x, bit 1 for high y and bit 2 for high z, because the face
// table relies on it. Each box adds 8 vertices and 12 triangles.
void NavGeometry::AddBox(const Vector3 c[8], Vector3 centre) {
  int base = static_cast<int>(verts.size() / 3);
  for (int i = 0; i < 8; ++i) {
    verts.push_back(c[i].x);
    verts.push_back(c[i].y);
    verts.push_back(c[i].z);
  }
  // Corners run around each face, so the diagonal from the first to the third splits it into two
  // triangles that cover it.
  static const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (auto& f : faces) {
    const int tri[2][3] = {{f[0], f[1], f[2]}, {f[0], f[2], f[3]}};
    for (auto& t : tri) {
      Vector3 a = c[t[0]], b = c[t[1]], d = c[t[2]];
      // The table's winding is not uniform, and a mirrored transform would flip it, so each
      // triangle is tested. On top of an upright box, 2, 3, 7 gives a normal pointing down and is
      // stored as 2, 7, 3; left as it was, the slope test would not see a floor.
      Vector3 n = Vector3::Cross(b - a, d - a);
      // Recast wants faces wound so their normal points out of the solid.
      bool outward = Vector3::Dot(n, (a + b + d) / 3.0f - centre) >= 0;
      tris.push_back(base + t[0]);
      tris.push_back(base + (outward ? t[1] : t[2]));
      tris.push_back(base + (outward ? t[2] : t[1]));
    }
  }
}

NavGeometry CollectNavGeometry(std::vector<NavMeshDoor*>* doorsOut) {
  NavGeometry geo;
  for (NavMeshDoor* door : FindObjectsOfType<NavMeshDoor>()) {
    auto* c = door->GetComponent<Collider>();
    if (!door->enabled() || !c) continue;
    // Each door needs an area number of its own from 1 to 62, so further doors are left out of
    // both lists.
    if (geo.doors.size() >= static_cast<size_t>(kMaxNavDoors)) {
      Debug::LogWarning("NavMesh: more than " + std::to_string(kMaxNavDoors) + " doors, '" + door->gameObject()->name +
                        "' blocks nothing");
      continue;
    }
    // With the floor it stands on (up to a metre below its foot).
    Bounds b = c->bounds();
    geo.doors.push_back({b.min() - Vector3(0, 1, 0), b.max()});
    // Appended together with the volume, so doorsOut[i] is the door of area 1 + i, provided the
    // caller passes an empty list.
    if (doorsOut) doorsOut->push_back(door);
  }
  for (Collider* c : FindObjectsOfType<Collider>()) {
    if (!c->navStatic || !c->enabled() || c->isTrigger()) continue;
    Vector3 corners[8];
    Vector3 centre;
    if (auto* box = dynamic_cast<BoxCollider*>(c)) {
      Vector3 h = box->size() * 0.5f;
      for (int i = 0; i < 8; ++i) {
        // For i = 5 (bits 0 and 2) this is +x, -y, +z. Transforming each corner keeps the box's
        // rotation and scale.
        Vector3 local = box->center() + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
        corners[i] = c->transform()->TransformPoint(local);
      }
      centre = c->transform()->TransformPoint(box->center());
    } else {
      // Other shapes are replaced by their bounding box, so a sphere of radius 1 counts as a 2 x 2
      // x 2 block.
      Bounds b = c->bounds();
      for (int i = 0; i < 8; ++i)
        corners[i] = b.center + Vector3{i & 1 ? b.extents.x : -b.extents.x, i & 2 ? b.extents.y : -b.extents.y,
                                        i & 4 ? b.extents.z : -b.extents.z};
      centre = b.center;
    }
    geo.AddBox(corners, centre);
  }
  return geo;
}

namespace {
// Lets one deleter serve each Recast type, so the early returns in the build free what was
// allocated so far.
struct Free {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using Owned = std::unique_ptr<T, Free>;
}  // namespace

bool BuildNavMeshData(const NavGeometry& geo, const NavMeshBuildSettings& s, NavMeshData& out) {
  // Must come before rcCalcBounds, which reads the first vertex without checking the count. Doors
  // alone do not count as geometry.
  if (geo.empty()) return false;
  const float* verts = geo.verts.data();
  const int nverts = static_cast<int>(geo.verts.size() / 3);
  const int ntris = static_cast<int>(geo.tris.size() / 3);

  rcConfig cfg{};
  cfg.cs = std::max(s.cellSize, 0.05f);
  cfg.ch = std::max(s.cellHeight, 0.05f);
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast takes these limits in cells. Height and radius round up and climb rounds down, so
  // rounding never lets an agent through a gap too low or up a step too high. The default settings
  // give 10, 2 and 2 cells for height, climb and radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
  cfg.maxSimplificationError = s.edgeMaxError;
  cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  cfg.maxVertsPerPoly = 6;
  // Zero turns off the sampling of extra height points; the default of 6 cells gives 1.8 m.
  cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0 : cfg.cs * s.detailSampleDistance;
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
  // Span tops round up to whole cell heights from the base; a base on the
  // cell-height grid keeps floors at 0, 1, 2.4 m exactly where they are.
  float base = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch + cfg.ch * 0.01f;
  // The base must not lie above the geometry. With a lowest point of 0 and 0.2 m cells, 0.002 is
  // too high, so it becomes -0.198; a floor at 0 is then 0.99 cells up, rounds to 1 and lands at
  // 0.002 m.
  cfg.bmin[1] = base > cfg.bmin[1] ? base - cfg.ch : base;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Limits memory and build time: at 0.3 m cells, 4000 x 4000 cells, or 1200 m a side, still
  // passes.
  if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long>(cfg.width) * cfg.height > 16'000'000L) {
    Debug::LogWarning("NavMesh: geometry bounds unusable for a build (" + std::to_string(cfg.width) + " x " +
                      std::to_string(cfg.height) + " cells)");
    return false;
  }

  rcContext ctx(false);
  Owned<rcHeightfield> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
  std::vector<unsigned char> areas(ntris, 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, geo.tris.data(), ntris, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts, nverts, geo.tris.data(), areas.data(), ntris, *solid, cfg.walkableClimb))
    return false;
  // The order matters: this filter can make low obstacles walkable again, and the next two must
  // then judge those spans for ledges and headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  solid.reset();
  // Pulls the walkable area in by the agent's radius, so paths can treat the agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  // Door floors get their own area, so regions and polygons end at the door's edges.
  // A cell of margin keeps a thin door from falling between cell centres.
  for (size_t i = 0; i < geo.doors.size(); ++i) {
    const Vector3 margin{cfg.cs, 0, cfg.cs};
    const Vector3 lo = geo.doors[i].min - margin, hi = geo.doors[i].max + margin;
    // Affects only cells that are still walkable; where two volumes overlap, the later door takes
    // the cell. Recast reads three floats from each address, so x, y and z must lie next to each
    // other in Vector3.
    rcMarkBoxArea(&ctx, &lo.x, &hi.x, static_cast<unsigned char>(1 + i), *chf);
  }
  // The region step below works from this distance field, so it has to be built first.
  if (!rcBuildDistanceField(&ctx, *chf)) return false;
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

  Owned<rcContourSet> cset(rcAllocContourSet());
  if (!rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) return false;
  Owned<rcPolyMesh> pmesh(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return false;
  Owned<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh)) return false;
  if (pmesh->npolys == 0) {
    Debug::LogWarning("NavMesh: the marked geometry has no walkable surface");
    return false;
  }
  // The default query filter only walks polygons with a flag set (doors switch theirs off while closed).
  for (int i = 0; i < pmesh->npolys; ++i) {
    const unsigned char area = pmesh->areas[i];
    pmesh->flags[i] = area == RC_WALKABLE_AREA || (area >= 1 && area <= kMaxNavDoors) ? 1 : 0;
  }

  // These pointers lead into pmesh and dmesh, which must live until Detour has copied them into
  // its own block.
  dtNavMeshCreateParams params{};
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // Detour wants these three in metres, not the cell counts held in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  if (!dtCreateNavMeshData(&params, &out.data, &out.size)) {
    Debug::LogWarning("NavMesh: Detour refused the mesh data");
    return false;
  }
  out.polygons = pmesh->npolys;
  return true;
}

}  // namespace bb
