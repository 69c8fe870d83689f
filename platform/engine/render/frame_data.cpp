#include "platform/engine/render/frame_data.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/point_light.h"
#include "platform/engine/render/render_settings.h"

namespace bb {
namespace {

SceneLighting ReadLighting(const World& world) {
  SceneLighting out;
  const Light defaultsL;
  const RenderSettings defaultsR;
  const Light* light = nullptr;
  world.ForEachObjectOfType<Light>([&](Light* l) {
    if (!light && l->enabled()) light = l;
  });
  const RenderSettings* rs = nullptr;
  world.ForEachObjectOfType<RenderSettings>([&](RenderSettings* r) {
    if (!rs && r->enabled()) rs = r;
  });
  const Light& L = light ? *light : defaultsL;
  const RenderSettings& R = rs ? *rs : defaultsR;

  Vector3 dir = (light && L.useTransform) ? L.transform()->forward() : L.direction;
  out.lightDirection = dir.sqrMagnitude() > 1e-8f ? dir.normalized() : Vector3::down();
  float k = std::max(0.0f, L.intensity);
  out.lightColor = {L.color.r * k, L.color.g * k, L.color.b * k, 1};
  out.ambient = L.ambient;
  out.groundAmbient = L.groundAmbient;
  out.shadows = L.shadows && k > 0;
  out.shadowStrength = Mathf::Clamp01(L.shadowStrength);
  out.skyColor = R.skyColor;
  out.horizonColor = R.horizonColor;
  out.groundColor = R.groundColor;
  out.fog = R.fog && R.fogDensity > 0;
  out.fogColor = R.fogColor;
  out.fogDensity = std::max(0.0f, R.fogDensity);
  if (rs && R.occlusion.valid()) out.occlusion = &R.occlusion;
  return out;
}

// The nearest kMaxPointLights that shine, nearest first (the earlier of two as near).
void ReadPointLights(const World& world, Vector3 eye, std::vector<PointLightData>& out) {
  std::pair<float, PointLightData> nearest[kMaxPointLights];
  int kept = 0;
  world.ForEachObjectOfType<PointLight>([&](PointLight* p) {
    const float k = p->enabled() ? p->CurrentIntensity() : 0.0f;
    if (k <= 0 || p->range <= 0) return;
    const Vector3 at = p->transform()->position();
    const float d = (at - eye).sqrMagnitude();
    if (kept == kMaxPointLights && !(d < nearest[kept - 1].first)) return;
    int i = kept < kMaxPointLights ? kept++ : kept - 1;
    for (; i > 0 && d < nearest[i - 1].first; --i) nearest[i] = nearest[i - 1];
    nearest[i] = {d, {at, {p->color.r * k, p->color.g * k, p->color.b * k, 1}, p->range}};
  });
  out.clear();
  for (int i = 0; i < kept; ++i) out.push_back(nearest[i].second);
}

float MaxScale(const Matrix4x4& model) {
  const float* m = model.m;
  const float sx = m[0] * m[0] + m[1] * m[1] + m[2] * m[2];
  const float sy = m[4] * m[4] + m[5] * m[5] + m[6] * m[6];
  const float sz = m[8] * m[8] + m[9] * m[9] + m[10] * m[10];
  return std::sqrt(std::max({sx, sy, sz}));
}

// Coarser versions of the round primitives, shared by every renderer showing one: a primitive 1 m
// across switches where its outline stays within half a pixel of the full one's (24 segments round)
// at 720 lines and a 60 degree lens: to 12 segments from 21 m, to 8 from 47 m, the 8 also its shadow
// stand-in. Built by the mesh builders, which map their surface in metres like the primitives.
const MeshDetail* RoundPrimitiveDetail(PrimitiveType p) {
  static const std::array<MeshDetail, 3> details = [] {
    auto detail = [](MeshData middle, MeshData far) {
      MeshHandle farMesh = MakeMesh(std::move(far), "primitive far");
      return MeshDetail{{{MakeMesh(std::move(middle), "primitive middle"), 21}, {farMesh, 47}}, farMesh};
    };
    return std::array<MeshDetail, 3>{
        detail(BuildEllipsoid({0.5f, 0.5f, 0.5f}, 12, 6), BuildEllipsoid({0.5f, 0.5f, 0.5f}, 8, 4)),
        detail(BuildCapsule(0.5f, 2, 12, 6), BuildCapsule(0.5f, 2, 8, 4)),
        detail(BuildCylinder(0.5f, 0.5f, 2, 12), BuildCylinder(0.5f, 0.5f, 2, 8))};
  }();
  switch (p) {
    case PrimitiveType::Sphere: return &details[0];
    case PrimitiveType::Capsule: return &details[1];
    case PrimitiveType::Cylinder: return &details[2];
    default: return nullptr;  // flat faces: nothing to take away
  }
}

float UnitRadius(PrimitiveType p) {
  switch (p) {
    case PrimitiveType::Box: return 0.8661f;
    case PrimitiveType::Sphere: return 0.5f;
    case PrimitiveType::Capsule: return 1.0f;
    case PrimitiveType::Cylinder: return 1.1181f;
    case PrimitiveType::Plane: return 7.0711f;
  }
  return 1.0f;
}

}  // namespace

void CollectFrame(const World& world, const CameraView& camera, FrameData& f,
                  const std::function<bool(const GameObject&)>& hidden) {
  f.opaque.clear();
  f.transparent.clear();
  f.overInterface.clear();
  f.lighting = ReadLighting(world);
  ReadPointLights(world, camera.position, f.pointLights);
  // Blended items with their distance and their place in the scene's order (ties keep it).
  struct Blended {
    float distance;
    size_t order;
    DrawItem item;
  };
  static thread_local std::vector<Blended> blended;
  blended.clear();
  world.ForEachObjectOfType<MeshRenderer>([&](MeshRenderer* r) {
    if (!r->enabled() || !r->visible || r->color.a <= 0.0f) return;
    if (hidden && hidden(*r->gameObject())) return;
    const Transform* t = r->transform();
    DrawItem item{r->primitive, r->mesh.get(), t->localToWorldMatrix(), r->color, LookupMaterial(r->material)};
    item.castShadows = r->castShadows;
    if (const GameObject* host = r->overWidget.get()) {
      item.overWidget = host;
      f.overInterface.push_back(item);
      return;
    }
    if (const MeshDetail* detail = item.mesh ? &item.mesh->detail() : RoundPrimitiveDetail(item.primitive)) {
      if (!detail->lods.empty())
        if (const Mesh* coarser = detail->AtDistance(DetailDistance(item.model, camera))) item.mesh = coarser;
      item.shadowMesh = detail->shadow.get();
    }
    if (r->color.a >= 1.0f) {
      f.opaque.push_back(item);
    } else {
      blended.push_back({(t->position() - camera.position).sqrMagnitude(), blended.size(), item});
    }
  });
  std::sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
  });
  for (const Blended& b : blended) f.transparent.push_back(b.item);
}

float FogFactor(float density, float distance) {
  float dd = std::max(0.0f, density) * std::max(0.0f, distance);
  return Mathf::Clamp01(std::exp(-dd * dd));
}

float DetailDistance(const Matrix4x4& model, const CameraView& camera) {
  const float* m = model.m;
  const float distance = (Vector3{m[12], m[13], m[14]} - camera.position).magnitude();
  // A narrower lens shows a thing as large as a wide one does from nearer.
  static const float kReference = std::tan(30.0f * Mathf::Deg2Rad);
  const float lens = std::tan(Mathf::Clamp(camera.fieldOfView, 1.0f, 179.0f) * Mathf::Deg2Rad * 0.5f) / kReference;
  return distance * lens / std::max(MaxScale(model), 1e-4f);
}

void BoundingSphere(const DrawItem& item, Vector3& centre, float& radius) {
  const float* m = item.model.m;
  centre = {m[12], m[13], m[14]};
  const float scale = MaxScale(item.model);
  if (item.mesh) {
    // Around the mesh's own box's centre, which need not be its origin.
    Vector3 lo = item.mesh->boundsMin(), hi = item.mesh->boundsMax();
    centre = item.model.MultiplyPoint((lo + hi) * 0.5f);
    radius = item.mesh->boundsRadius() * scale;
    return;
  }
  radius = UnitRadius(item.primitive) * scale;
}

ViewFrustum::ViewFrustum(const CameraView& camera, float aspect)
    : toCamera(camera.rotation.Inverse()), eye(camera.position) {
  const float tanY = std::tan(Mathf::Clamp(camera.fieldOfView, 1.0f, 179.0f) * Mathf::Deg2Rad * 0.5f);
  const float tanX = tanY * (aspect > 0 ? aspect : 1.0f);
  cy = 1 / std::sqrt(1 + tanY * tanY);
  sy = tanY * cy;
  cx = 1 / std::sqrt(1 + tanX * tanX);
  sx = tanX * cx;
  far = camera.farClipPlane > 0 ? camera.farClipPlane : 1e9f;
}

bool ViewFrustum::Touches(Vector3 centre, float r) const {
  // In the camera's own frame (+Z forward); the side planes pass through the eye, normals inward.
  const Vector3 p = toCamera * (centre - eye);
  if (p.z < -r || p.z - r > far) return false;
  if (p.x * cx + p.z * sx < -r || -p.x * cx + p.z * sx < -r) return false;
  if (p.y * cy + p.z * sy < -r || -p.y * cy + p.z * sy < -r) return false;
  return true;
}

void CullToView(std::vector<DrawItem>& items, const CameraView& camera, float aspect) {
  const ViewFrustum view(camera, aspect);
  auto outside = [&](const DrawItem& d) {
    Vector3 c;
    float r = 0;
    BoundingSphere(d, c, r);
    return !view.Touches(c, r);
  };
  items.erase(std::remove_if(items.begin(), items.end(), outside), items.end());
}

bool ShadowMayReachView(const ViewFrustum& view, Vector3 sunDir, Vector3 centre, float radius, float drop) {
  const Vector3 d = sunDir.normalized();
  // A low sun stretches the shadow; past a slope of four it is too faint and long to chase.
  const float length = (drop + 2 * radius) / std::max(-d.y, 0.25f);
  // The sphere round the swept one: from the caster to where its shadow ends.
  return view.Touches(centre + d * (length * 0.5f), radius + length * 0.5f);
}

void SortOpaque(std::vector<DrawItem>& items, const CameraView& camera) {
  // Lists kept from frame to frame; the place in the list breaks ties, so the order is a stable one.
  static thread_local std::vector<std::pair<float, size_t>> keys;
  static thread_local std::vector<DrawItem> sorted;
  keys.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const float* m = items[i].model.m;
    keys[i] = {(Vector3{m[12], m[13], m[14]} - camera.position).sqrMagnitude(), i};
  }
  std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
    const DrawItem &x = items[a.second], &y = items[b.second];
    if (x.material.id != y.material.id) return x.material.id < y.material.id;
    if (x.material.lit != y.material.lit) return x.material.lit;
    if (x.material.specular != y.material.specular) return x.material.specular < y.material.specular;
    if (x.primitive != y.primitive) return x.primitive < y.primitive;
    if (x.mesh != y.mesh) return std::less<const Mesh*>()(x.mesh, y.mesh);
    if (a.first != b.first) return a.first < b.first;
    return a.second < b.second;
  });
  sorted.clear();
  for (const auto& k : keys) sorted.push_back(items[k.second]);
  items.swap(sorted);
}

}  // namespace bb
