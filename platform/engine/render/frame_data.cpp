#include "platform/engine/render/frame_data.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/render_settings.h"

namespace bb {
namespace {

SceneLighting ReadLighting(const World& world) {
  SceneLighting out;
  const Light defaultsL;
  const RenderSettings defaultsR;
  const Light* light = nullptr;
  for (Light* l : world.FindObjectsOfType<Light>())
    if (l->enabled()) { light = l; break; }
  const RenderSettings* rs = nullptr;
  for (RenderSettings* r : world.FindObjectsOfType<RenderSettings>())
    if (r->enabled()) { rs = r; break; }
  const Light& L = light ? *light : defaultsL;
  const RenderSettings& R = rs ? *rs : defaultsR;

  Vector3 dir = (light && L.useTransform) ? L.transform()->forward() : L.direction;
  out.lightDirection = dir.sqrMagnitude() > 1e-8f ? dir.normalized() : Vector3::down();
  float k = std::max(0.0f, L.intensity);
  out.lightColor = {L.color.r * k, L.color.g * k, L.color.b * k, 1};
  out.ambient = L.ambient;
  out.skyColor = R.skyColor;
  out.fog = R.fog && R.fogDensity > 0;
  out.fogColor = R.fogColor;
  out.fogDensity = std::max(0.0f, R.fogDensity);
  return out;
}

}  // namespace

FrameData CollectFrame(const World& world, const CameraView& camera,
                       const std::function<bool(const GameObject&)>& hidden) {
  FrameData f;
  f.lighting = ReadLighting(world);
  std::vector<std::pair<float, DrawItem>> blended;
  for (MeshRenderer* r : world.FindObjectsOfType<MeshRenderer>()) {
    if (!r->enabled() || !r->visible || r->color.a <= 0.0f) continue;
    if (hidden && hidden(*r->gameObject())) continue;
    const Transform* t = r->transform();
    DrawItem item{r->primitive, t->localToWorldMatrix(), r->color, LookupMaterial(r->material)};
    if (const GameObject* host = r->overWidget.get()) {
      item.overWidget = host;
      f.overInterface.push_back(item);
    } else if (r->color.a >= 1.0f) {
      f.opaque.push_back(item);
    } else {
      blended.emplace_back((t->position() - camera.position).sqrMagnitude(), item);
    }
  }
  std::stable_sort(blended.begin(), blended.end(), [](auto& a, auto& b) { return a.first > b.first; });
  for (auto& [d, item] : blended) f.transparent.push_back(item);
  return f;
}

float FogFactor(float density, float distance) {
  float dd = std::max(0.0f, density) * std::max(0.0f, distance);
  return Mathf::Clamp01(std::exp(-dd * dd));
}

}  // namespace bb
