/*
 * Builds the Detour mesh, query and crowd for a scene, and carries agents between their transforms
 * and the crowd. A build loads the new objects first, swaps them in, assigns polygons to doors,
 * and then puts the registered agents back. In the animate phase Update switches door polygons,
 * feeds agent settings to the crowd, steps it, writes positions back and decides who has arrived.
 * The flags hasPath_, isStopped_ and arrived_ say what an agent wants, and ApplyTarget turns them
 * into a crowd target, so code that changes them calls it afterwards. The NavMesh functions at the
 * end answer queries on the same mesh.
 */
#include "platform/engine/nav/nav_mesh_service.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <type_traits>

#include "platform/engine/nav/nav_build.h"
#include "platform/engine/physics/collider.h"

namespace bb {

static_assert(std::is_same_v<dtPolyRef, unsigned int>, "the service header assumes 32-bit polygon refs");

namespace {
constexpr int kMaxAgents = 128;
constexpr float kCrowdMaxRadius = 1.0f;
// Half sizes of the search box around a destination. SetDestination passes the same numbers, so a
// target it accepts on a mesh is found again by ApplyTarget.
const Vector3 kTargetExtents{2, 4, 2};
const Vector3 kPlaceExtents{2, 2, 2};
// Relies on x, y and z lying in memory as three consecutive floats, which Detour reads as an
// array.
inline const float* F(const Vector3& v) { return &v.x; }
inline Vector3 V(const float* f) { return {f[0], f[1], f[2]}; }
}  // namespace

NavMeshService::NavMeshService() = default;
NavMeshService::~NavMeshService() { Clear(); }

NavMeshService* NavMeshService::Find() {
  World* w = World::CurrentOrNull();
  return w ? w->FindService<NavMeshService>() : nullptr;
}

NavMeshService& NavMeshService::Get() {
  auto& s = World::Current().Service<NavMeshService>();
  // attempted_ keeps a scene whose build failed or found no geometry from being built again on
  // each call.
  if (!s.attempted_ && !s.mesh_) s.Build(NavMesh::settings, true);
  return s;
}

void NavMeshService::Clear() {
  // Agents stay registered in agents_, so a later build can place them again. Their indices must
  // go, because they refer to slots of the crowd freed below.
  for (NavMeshAgent* a : agents_) {
    a->crowdIndex_ = -1;
    a->moving_ = false;
  }
  // The crowd and the query hold pointers to the mesh, so the mesh is freed last.
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
  crowd_ = nullptr;
  query_ = nullptr;
  mesh_ = nullptr;
  polygons_ = 0;
  doors_.clear();
}

void NavMeshService::OnSceneBuilt() { Build(NavMesh::settings, true); }
void NavMeshService::OnSceneUnloaded() {
  Clear();
  attempted_ = false;
}
void NavMeshService::OnAnimate() { Update(Time::deltaTime); }

bool NavMeshService::Build(const NavMeshBuildSettings& settings, bool sceneLoad) {
  attempted_ = true;
  std::vector<NavMeshDoor*> doors;
  NavGeometry geo = CollectNavGeometry(&doors);
  if (geo.empty()) {
    if (sceneLoad) {
      Clear();
    } else {
      Debug::LogWarning("NavMesh: no geometry marked navStatic, the previous mesh stays");
    }
    return false;
  }
  NavMeshData data;
  if (!BuildNavMeshData(geo, settings, data)) {
    Debug::LogWarning("NavMesh: build failed, the previous mesh stays");
    return false;
  }
  dtNavMesh* mesh = dtAllocNavMesh();
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtCrowd* crowd = dtAllocCrowd();
  bool ok = mesh && query && crowd && dtStatusSucceed(mesh->init(data.data, data.size, DT_TILE_FREE_DATA));
  // The mesh takes ownership of the buffer when its init succeeds. Up to that point it has to be
  // freed here; after it, freeing the mesh releases it, and a second dtFree would be a double
  // free.
  if (!ok) dtFree(data.data);
  ok = ok && dtStatusSucceed(query->init(mesh, 2048)) && crowd->init(kMaxAgents, kCrowdMaxRadius, mesh);
  if (!ok) {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    Debug::LogWarning("NavMesh: Detour could not load the mesh, the previous mesh stays");
    return false;
  }
  // The old mesh goes once the new one is completely loaded, which is how the failures above can
  // leave it in place.
  Clear();
  mesh_ = mesh;
  query_ = query;
  crowd_ = crowd;
  polygons_ = data.polygons;
  agentHeight_ = settings.agentHeight;
  for (size_t i = 0; i < doors.size(); ++i) {
    DoorSpan span;
    span.door = doors[i];
    // Blocks reads just x and z of the rest box. The raised y is the starting value of floorY and
    // survives when the door has no polygons.
    span.restMin = geo.doors[i].min + Vector3(0, 1, 0);
    span.restMax = geo.doors[i].max;
    span.floorY = span.restMin.y;
    bool floorFound = false;
    const dtNavMesh* m = mesh_;
    for (int t = 0; t < m->getMaxTiles(); ++t) {
      const dtMeshTile* tile = m->getTile(t);
      if (!tile || !tile->header) continue;
      for (int p = 0; p < tile->header->polyCount; ++p) {
        const dtPoly& poly = tile->polys[p];
        // Door i owns the polygons of area 1 + i, so the third door (i = 2) looks for area 3. The
        // order of doors must therefore match the order of geo.doors.
        if (poly.getArea() != 1 + i) continue;
        span.polys.push_back(m->getPolyRefBase(tile) | static_cast<dtPolyRef>(p));
        for (int v = 0; v < poly.vertCount; ++v) {
          // Vertices are x, y, z triples, so the + 1 picks the height. The highest vertex becomes
          // the door's floor.
          const float y = tile->verts[poly.verts[v] * 3 + 1];
          span.floorY = floorFound ? std::max(span.floorY, y) : y;
          floorFound = true;
        }
      }
    }
    if (span.polys.empty())
      Debug::LogWarning("NavMesh: door '" + doors[i]->gameObject()->name + "' stands on no walkable floor");
    doors_.push_back(std::move(span));
  }
  // Runs before the agents are placed, so that their first paths already respect closed doors. The
  // initial pass writes flags for doors in either state and skips replanning.
  UpdateDoors(true);
  // Medium-quality avoidance: steers well for a handful of skeletons at a fraction of the default cost.
  dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &avoid);
  // Agents enabled before this mesh existed, and those Clear took off the old one, enter the new
  // crowd here and resume their destinations.
  for (NavMeshAgent* a : agents_)
    if (Place(a, a->transform()->position())) ApplyTarget(a);
  return true;
}

int NavMeshService::DoorPolygonCount(const NavMeshDoor* door) const {
  for (const DoorSpan& span : doors_)
    if (span.door.get() == door) return static_cast<int>(span.polys.size());
  return 0;
}

// Compares the collider's current world bounds with where the door stood at the build. With floorY
// 0 and an agent height of 2, a door whose underside is at 1.9 still blocks, and at 2.0 it is
// open. A door that is destroyed, inactive or without an enabled collider counts as open.
bool NavMeshService::Blocks(const DoorSpan& span) const {
  NavMeshDoor* d = span.door.get();
  if (!d || !d->enabled() || !d->gameObject()->activeInHierarchy()) return false;
  auto* c = d->GetComponent<Collider>();
  if (!c || !c->enabled()) return false;
  const Bounds b = c->bounds();
  const Vector3 lo = b.min(), hi = b.max();
  const bool over = lo.x < span.restMax.x && hi.x > span.restMin.x && lo.z < span.restMax.z && hi.z > span.restMin.z;
  // Lifted above an agent's head (or moved aside), it is open.
  return over && lo.y < span.floorY + agentHeight_ && hi.y > span.floorY;
}

void NavMeshService::UpdateDoors(bool initial) {
  if (!mesh_) return;
  bool changed = false;
  for (DoorSpan& span : doors_) {
    const bool blocking = Blocks(span);
    if (NavMeshDoor* d = span.door.get()) d->blocking_ = blocking;
    if (!initial && blocking == span.blocking) continue;
    span.blocking = blocking;
    // The default dtQueryFilter accepts a polygon when it has at least one included flag bit, so
    // flags of 0 hide it from searches and 1 brings it back.
    for (dtPolyRef ref : span.polys) mesh_->setPolyFlags(ref, blocking ? 0 : 1);
    changed = true;
  }
  if (!changed || initial) return;
  for (NavMeshAgent* a : agents_) {
    if (a->crowdIndex_ < 0 || !a->hasPath_ || a->isStopped_) continue;
    // An agent waiting at the end of a partial path counts as arrived, and ApplyTarget would give
    // it no target. Clearing the flag lets it set off; one that is truly there is marked again by
    // Update.
    a->arrived_ = false;
    ApplyTarget(a);
  }
}

bool NavMeshService::Nearest(Vector3 p, Vector3 extents, Vector3& out, unsigned int& ref) const {
  if (!query_) return false;
  dtQueryFilter filter;
  float nearest[3];
  ref = 0;
  // Detour reports success with a ref of 0 when the box holds no polygon, so the status alone is
  // not enough. On failure out is left as it was.
  if (dtStatusFailed(query_->findNearestPoly(F(p), F(extents), &filter, &ref, nearest)) || !ref) return false;
  out = V(nearest);
  return true;
}

void NavMeshService::Add(NavMeshAgent* a) {
  // Enabling twice must not list the agent twice, or Update would process it twice a frame.
  if (std::find(agents_.begin(), agents_.end(), a) == agents_.end()) agents_.push_back(a);
  if (crowd_ && Place(a, a->transform()->position())) ApplyTarget(a);
}

void NavMeshService::Remove(NavMeshAgent* a) {
  RemoveFromCrowd(a);
  std::erase(agents_, a);
}

void NavMeshService::RemoveFromCrowd(NavMeshAgent* a) {
  if (crowd_ && a->crowdIndex_ >= 0) crowd_->removeAgent(a->crowdIndex_);
  a->crowdIndex_ = -1;
  a->moving_ = false;
}

static dtCrowdAgentParams ParamsOf(const NavMeshAgent* a) {
  dtCrowdAgentParams p{};
  // The crowd was initialised for agents up to kCrowdMaxRadius. A radius of 3 is cut to 1, and the
  // two ranges below then come out as 12 and 30.
  p.radius = std::clamp(a->radius, 0.05f, kCrowdMaxRadius);
  p.height = std::max(a->height, 0.1f);
  p.maxAcceleration = std::max(a->acceleration, 0.01f);
  p.maxSpeed = std::max(a->speed, 0.0f);
  p.collisionQueryRange = p.radius * 12;
  p.pathOptimizationRange = p.radius * 30;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  p.obstacleAvoidanceType = 0;
  p.separationWeight = 2;
  return p;
}

// Leaves the crowd first, so a failed placement ends with crowdIndex_ at -1 and Update tries again
// on a later frame. The old move target is lost too, which is why callers follow a success with
// ApplyTarget.
bool NavMeshService::Place(NavMeshAgent* a, Vector3 position) {
  RemoveFromCrowd(a);
  Vector3 at;
  unsigned int ref;
  if (!crowd_ || !Nearest(position, kPlaceExtents, at, ref)) return false;
  dtCrowdAgentParams p = ParamsOf(a);
  int idx = crowd_->addAgent(F(at), &p);
  if (idx < 0) {
    Debug::LogWarning("NavMesh: the crowd is full, agent '" + a->gameObject()->name + "' stands still");
    return false;
  }
  a->crowdIndex_ = idx;
  a->velocity_ = {};
  Transform* t = a->transform();
  if (a->updatePosition) t->SetPosition(at + Vector3{0, a->baseOffset, 0});
  // Read back from the transform, so that Update compares like with like and takes a difference as
  // a move made by other code.
  a->written_ = t->position();
  return true;
}

// Safe to repeat: it derives the crowd target from the agent's flags, and without a crowd slot it
// does nothing, leaving the flags for the next placement.
void NavMeshService::ApplyTarget(NavMeshAgent* a) {
  if (!crowd_ || a->crowdIndex_ < 0) return;
  bool go = a->hasPath_ && !a->isStopped_ && !a->arrived_;
  if (!go) {
    if (a->moving_) crowd_->resetMoveTarget(a->crowdIndex_);
    a->moving_ = false;
    return;
  }
  Vector3 at;
  unsigned int ref;
  // Snaps destination_ afresh instead of reusing target_, because a polygon ref belongs to one
  // mesh and target_ may have been stored before there was any.
  if (!Nearest(a->destination_, kTargetExtents, at, ref)) return;
  a->target_ = at;
  a->moving_ = crowd_->requestMoveTarget(a->crowdIndex_, ref, F(at));
}

float NavMeshService::RemainingDistance(const NavMeshAgent* a) const {
  if (!a->hasPath_) return 0;
  if (!crowd_ || a->crowdIndex_ < 0) return Vector3::Distance(a->transform()->position(), a->target_);
  const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
  Vector3 prev = V(ag->npos);
  if (a->arrived_ && a->stoppedShort_) return Vector3::Distance(prev, a->stopPoint_);  // as far as it gets
  // Until the crowd has a valid path there are no corners to follow, so the straight line stands
  // in.
  if (!a->moving_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return Vector3::Distance(prev, a->target_);
  // From (0,0,0) with corners (3,0,0) and (3,0,4), neither flagged as the end, and a target at
  // (3,0,9), the sum is 3 + 4 + 5 = 12.
  float sum = 0;
  bool reachedEnd = false;
  for (int i = 0; i < ag->ncorners; ++i) {
    Vector3 c = V(&ag->cornerVerts[i * 3]);
    sum += Vector3::Distance(prev, c);
    prev = c;
    reachedEnd = (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) != 0;
  }
  // Beyond the corners the crowd has looked at, the rest is counted as a straight line.
  if (!reachedEnd) sum += Vector3::Distance(prev, V(ag->corridor.getTarget()));
  return sum;
}

void NavMeshService::Update(float dt) {
  // Comes before the dt check, so doors switch even while game time stands still.
  UpdateDoors(false);
  if (!crowd_ || dt <= 0) return;
  for (NavMeshAgent* a : agents_) {
    Vector3 p = a->transform()->position();
    // The limit is on the squared distance: 1e-4 means a shift of more than 0.01 units.
    bool moved = a->updatePosition && (p - a->written_).sqrMagnitude() > 1e-4f;
    if (a->crowdIndex_ < 0 || moved) {
      // Newly on the mesh, or moved by game code: start from where it is now.
      if (Place(a, p)) ApplyTarget(a);
      continue;
    }
    dtCrowdAgentParams params = ParamsOf(a);
    if (a->autoBraking && a->moving_ && a->stoppingDistance > 0) {
      // Brake in time to stand still at the stopping distance.
      float left = std::max(0.0f, RemainingDistance(a) - a->stoppingDistance);
      // Speed from which the agent can just stop in the distance left, v = sqrt(2as). With
      // acceleration 8 and 0.25 left that is 2, plus 0.05, which keeps it creeping so that it does
      // cross the arrival threshold.
      params.maxSpeed = std::min(params.maxSpeed, std::sqrt(2 * params.maxAcceleration * left) + 0.05f);
    }
    crowd_->updateAgentParameters(a->crowdIndex_, &params);
  }
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents_) {
    if (a->crowdIndex_ < 0) continue;
    const dtCrowdAgent* ag = crowd_->getAgent(a->crowdIndex_);
    a->velocity_ = V(ag->vel);
    Transform* t = a->transform();
    if (a->updatePosition) {
      t->SetPosition(V(ag->npos) + Vector3{0, a->baseOffset, 0});
      a->written_ = t->position();
    }
    // Turning ignores vertical motion, and below 0.1 units per second the heading is kept, as so
    // small a velocity gives no steady direction.
    Vector3 flat{a->velocity_.x, 0, a->velocity_.z};
    if (a->updateRotation && flat.sqrMagnitude() > 0.01f)
      t->SetRotation(Quaternion::RotateTowards(t->rotation(), Quaternion::LookRotation(flat), a->angularSpeed * dt));
    if (!a->hasPath_ || a->isStopped_) continue;
    float rem = RemainingDistance(a);
    // A path that stops short (a closed door, say) ends on the mesh's edge, which the crowd circles
    // rather than reaches: within the agent's radius of it counts as there.
    const bool partial =
        a->moving_ && ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getLastPoly() != ag->targetRef;
    // With stoppingDistance 0 and radius 0.5, a complete path ends within 0.05 of the target and a
    // partial one within 0.5 of its end.
    const float reach = std::max(a->stoppingDistance, partial ? a->radius : 0.05f);
    if (!a->arrived_ && rem <= reach) {
      a->arrived_ = true;
      // It stays where it got to until the mesh changes; the way back is measured to that point, not
      // to the unreachable destination.
      a->stoppedShort_ = partial;
      a->stopPoint_ = V(ag->npos);
      // With arrived_ set, this clears the crowd's move target.
      ApplyTarget(a);
    } else if (a->arrived_ && a->stoppedShort_) {
      // The 0.3 margin keeps an agent at the boundary from flipping between arrived and walking:
      // with stoppingDistance 1 it sets off again beyond 1.3.
      if (Vector3::Distance(V(ag->npos), a->stopPoint_) > a->stoppingDistance + 0.3f) {
        a->arrived_ = false;  // pushed away from where it waits: back there
        ApplyTarget(a);
      }
    } else if (a->arrived_ && rem > a->stoppingDistance + 0.3f) {
      a->arrived_ = false;  // pushed away (or the target moved): walk back
      ApplyTarget(a);
    }
  }
}

// ---------------------------------------------------------------- queries

namespace NavMesh {

// Takes the service directly, because Get might build the mesh first and the work would be done
// twice.
bool Build() { return World::Current().Service<NavMeshService>().Build(settings); }

bool IsBuilt() { return NavMeshService::Get().built(); }

int polygonCount() { return NavMeshService::Get().polygonCount(); }

bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int /*areaMask*/) {
  hit = {};
  auto* s = &NavMeshService::Get();
  // Written as a negation so that NaN is refused as well.
  if (!(maxDistance > 0)) return false;
  float m = std::min(maxDistance, 1000.0f);
  Vector3 at;
  unsigned int ref;
  if (!s->Nearest(source, {m, m, m}, at, ref)) return false;
  float d = Vector3::Distance(source, at);
  // The search box reaches farther at its corners than along its axes. With maxDistance 1, a point
  // offset by (0.9, 0.9, 0) lies in the box but is about 1.27 away.
  if (d > maxDistance) return false;
  hit.position = at;
  hit.distance = d;
  hit.hit = true;
  return true;
}

bool CalculatePath(Vector3 from, Vector3 to, int /*areaMask*/, NavMeshPath& path) {
  path.corners.clear();
  path.status = NavMeshPathStatus::PathInvalid;
  auto* s = &NavMeshService::Get();
  if (!s->built()) return false;
  Vector3 a, b;
  unsigned int ra, rb;
  if (!s->Nearest(from, kTargetExtents, a, ra) || !s->Nearest(to, kTargetExtents, b, rb)) return false;
  dtQueryFilter filter;
  constexpr int kMax = 256;
  dtPolyRef polys[kMax];
  int npolys = 0;
  dtNavMeshQuery* q = s->query();
  if (dtStatusFailed(q->findPath(ra, rb, F(a), F(b), &filter, polys, &npolys, kMax)) || npolys == 0) return false;
  Vector3 end = b;
  // When the goal cannot be reached, findPath still succeeds and ends at the polygon closest to
  // it. A route cut off at kMax polygons also ends elsewhere, so both count as partial.
  bool complete = polys[npolys - 1] == rb;
  if (!complete) {
    float closest[3];
    // Moves the end onto the last polygon reached, so that the straight path stays inside the
    // corridor found.
    q->closestPointOnPoly(polys[npolys - 1], F(b), closest, nullptr);
    end = V(closest);
  }
  float straight[kMax * 3];
  unsigned char flags[kMax];
  dtPolyRef refs[kMax];
  int n = 0;
  if (dtStatusFailed(q->findStraightPath(F(a), F(end), polys, npolys, straight, flags, refs, &n, kMax)) || n == 0)
    return false;
  for (int i = 0; i < n; ++i) path.corners.push_back(V(&straight[i * 3]));
  path.status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
  return true;
}

}  // namespace NavMesh
}  // namespace bb
