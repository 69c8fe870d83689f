#include "app/window/mini_map.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/drive/player_access.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/ui/camera.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_input.h"

namespace {

constexpr float kRangeMetres = 30.0f;

}  // namespace

bool IsMiniMapMarker(const bb::GameObject& go) { return go.CompareTag(kMiniMapTag); }

void DrawMiniMap(ImDrawList& l, int width, int height) {
  bb::PlayerController* player = drive::FindPlayer();
  if (!player || !player->gameObject()->activeInHierarchy()) return;
  // Only while playing: panels (pause, pass, offers) are not covered by it.
  bb::PlayerInput* input = drive::PlayerInputOf(player);
  if (bb::Time::timeScale <= 0 || !input || !input->CanShoot()) return;
  bb::Vector3 me = player->transform()->position();
  bb::Vector3 fwd = player->transform()->forward();
  if (bb::Camera* cam = bb::Camera::main()) fwd = cam->transform()->forward();
  float yaw = std::atan2(fwd.x, fwd.z);  // 0 looking along +Z

  float radius = std::max(40.0f, height * 0.11f);
  ImVec2 c(radius + height * 0.03f, height * 0.2f + radius);  // left side, under the top buttons
  (void)width;
  l.AddCircleFilled(c, radius, IM_COL32(10, 14, 20, 150), 48);
  l.AddCircle(c, radius, IM_COL32(200, 210, 220, 160), 48, 2);
  // The player: a wedge pointing up, the way the view faces.
  float s = radius * 0.12f;
  l.AddTriangleFilled({c.x, c.y - s * 1.3f}, {c.x - s, c.y + s}, {c.x + s, c.y + s}, IM_COL32(120, 200, 255, 255));

  static std::vector<bb::GameObject*> markers;  // kept from frame to frame with its room
  bb::GameObject::FindGameObjectsWithTag(kMiniMapTag, markers);
  for (bb::GameObject* m : markers) {
    bb::Vector3 d = m->transform()->position() - me;
    // Into the view's frame: forward is up on the map, right is right.
    float right = d.x * std::cos(yaw) - d.z * std::sin(yaw);
    float ahead = d.x * std::sin(yaw) + d.z * std::cos(yaw);
    float dist = std::sqrt(right * right + ahead * ahead);
    float k = radius * 0.9f / kRangeMetres;
    if (dist > kRangeMetres) k *= kRangeMetres / dist;  // far ones sit on the rim
    l.AddCircleFilled({c.x + right * k, c.y - ahead * k}, std::max(3.0f, radius * 0.07f), IM_COL32(255, 60, 50, 255),
                      12);
  }
}
