/*
 * Builds the 3-D hall of the home scene out of scaled boxes and a few generated meshes, with its
 * torches, light and fog. BuildHomeRoom registers the materials first, because the pieces refer to
 * them by name, then places everything under one "homeRoom" object. Walls, doorway and passage are
 * worked out from the shared room constants, so they move together when those change. The pieces
 * get renderers but no colliders, so the room is there to be seen and stops nothing.
 */
#include "scenes/home/home_room.h"

#include <string>

#include "platform/engine/render/light.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/point_light.h"
#include "platform/engine/render/render_settings.h"
#include "scenes/art/art_materials.h"
#include "scenes/art/art_parts.h"
#include "scenes/level/level_look.h"

using namespace bb;

namespace {

// These names tie each registered material to the pieces that use it.
constexpr const char* kFloor = "Home.Floor";
constexpr const char* kWall = "Home.Wall";
constexpr const char* kBeam = "Home.Beam";
constexpr const char* kPassage = "Home.Passage";

void RegisterHomeMaterials() {
  auto surface = [](const char* name, SurfacePattern pattern, uint32_t seed, Color base, Color accent, float tiling,
                    float bump, float roughness) {
    MaterialParams m;
    m.pattern = pattern;
    m.seed = seed;
    m.baseColor = base;
    m.accentColor = accent;
    m.tiling = tiling;
    m.bump = bump;
    m.roughness = roughness;
    // The pattern follows world position and not the box's own faces, so a long wall and a short
    // post show stone or planks of the same size instead of a stretched picture.
    m.worldSpace = true;
    RegisterMaterial(name, m);
  };
  surface(kFloor, SurfacePattern::Planks, 71, {0.56f, 0.38f, 0.22f, 1}, {0.26f, 0.16f, 0.09f, 1}, 2.4f, 1.0f, 0.75f);
  surface(kWall, SurfacePattern::Stone, 72, {0.55f, 0.5f, 0.45f, 1}, {0.27f, 0.24f, 0.22f, 1}, 3.0f, 1.3f, 0.9f);
  surface(kBeam, SurfacePattern::Planks, 73, {0.36f, 0.24f, 0.15f, 1}, {0.18f, 0.11f, 0.06f, 1}, 1.6f, 0.8f, 0.8f);
  surface(kPassage, SurfacePattern::Stone, 74, {0.2f, 0.19f, 0.19f, 1}, {0.1f, 0.09f, 0.09f, 1}, 2.0f, 1.0f, 0.95f);
  // The crates and the barrel take their materials from these shared sets, not from the four
  // above.
  RegisterSharedLevelMaterials();
  art::RegisterArtMaterials();
}

// The centre is a world position, while the size is a local scale. The two agree because the room
// object stays at the origin with unit scale.
GameObject* Piece(const std::string& name, Transform* parent, Vector3 centre, Vector3 size, const char* material,
                  Color color = Color::white()) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(centre);
  go->transform()->SetLocalScale(size);
  auto* r = go->AddComponent<MeshRenderer>(PrimitiveType::Box, color, material);
  r->castShadows = false;  // the room stands still; only the walker and the spider cast
  return go;
}

// An iron bracket on the wall holding a burning head, and its flame (drawn without light).
MeshHandle TorchMesh() {
  // Built on the first call and kept, so both torches share one mesh. The bracket's arm reaches
  // towards -z, away from the back wall and into the hall.
  static const MeshHandle mesh = [] {
    MeshData m;
    const Color iron{0.22f, 0.22f, 0.24f, 1}, wood{0.35f, 0.22f, 0.12f, 1};
    art::Block(m, {0, 0, 0.02f}, {0.14f, 0.3f, 0.04f}, 0.01f, iron);
    art::Rod(m, {0, -0.05f, 0}, {0, 0.05f, -0.22f}, 0.025f, 0.025f, iron);
    art::Rod(m, {0, -0.1f, -0.24f}, {0, 0.28f, -0.26f}, 0.035f, 0.045f, wood);
    art::Rod(m, {0, 0.2f, -0.26f}, {0, 0.3f, -0.26f}, 0.06f, 0.07f, iron);
    art::Weather(m, 0.25f);
    return MakeMesh(std::move(m), "home_torch");
  }();
  return mesh;
}

MeshHandle FlameMesh() {
  static const MeshHandle mesh = [] {
    MeshData m;
    art::Blob(m, {0, 0, 0}, {0.09f, 0.16f, 0.09f}, {1.0f, 0.62f, 0.2f, 1});
    art::Blob(m, {0, -0.03f, 0}, {0.05f, 0.09f, 0.05f}, {1.0f, 0.92f, 0.6f, 1});
    return MakeMesh(std::move(m), "home_flame");
  }();
  return mesh;
}

// The walker's mark: a round rug with a gold border.
MeshHandle RugMesh() {
  static const MeshHandle mesh = [] {
    MeshData m;
    // Three discs stacked from wide to narrow. Their tops lie at 0.02, 0.025 and 0.03, so each
    // inner colour shows above the one around it and no two faces share a height.
    art::Rod(m, {0, 0, 0}, {0, 0.02f, 0}, 1.0f, 1.0f, {0.78f, 0.6f, 0.22f, 1}, 32);
    art::Rod(m, {0, 0.005f, 0}, {0, 0.025f, 0}, 0.9f, 0.9f, {0.46f, 0.1f, 0.1f, 1}, 32);
    art::Rod(m, {0, 0.01f, 0}, {0, 0.03f, 0}, 0.45f, 0.45f, {0.62f, 0.2f, 0.14f, 1}, 24);
    art::Weather(m, 0.2f);
    return MakeMesh(std::move(m), "home_rug");
  }();
  return mesh;
}

MeshHandle BarrelMesh() {
  static const MeshHandle mesh = [] {
    MeshData m;
    AppendMesh(m,
               BuildLathe({{0.34f, 0.0f, true}, {0.4f, 0.25f}, {0.42f, 0.5f}, {0.4f, 0.75f}, {0.34f, 1.0f, true}}, 14),
               {0, 0, 0}, {}, Vector3::one(), {0.5f, 0.33f, 0.18f, 1});
    for (float y : {0.12f, 0.5f, 0.88f}) {
      // The staves bulge to 0.42 at mid-height, so the middle hoop needs 0.43 to stay outside
      // them. At 0.12 and 0.88 the barrel is only about 0.369 wide from its axis, and 0.375 is
      // enough. The exact comparison works because the loop uses the same literal.
      const float r = y == 0.5f ? 0.43f : 0.375f;
      art::Rod(m, {0, y - 0.035f, 0}, {0, y + 0.035f, 0}, r, r, {0.25f, 0.25f, 0.27f, 1}, 14);
    }
    art::Weather(m, 0.3f);
    return MakeMesh(std::move(m), "home_barrel");
  }();
  return mesh;
}

void Torch(Transform* room, Vector3 at) {
  GameObject* torch = GameObject::Create("torch", room);
  torch->transform()->SetPosition(at);
  torch->AddComponent<MeshRenderer>(TorchMesh());
  GameObject* flame = GameObject::Create("flame", torch->transform());
  // Sits over the iron cup, whose top is at 0.3, at the same distance from the wall. The light
  // hangs on the flame, so it shines from there.
  flame->transform()->SetLocalPosition({0, 0.42f, -0.26f});
  auto* f = flame->AddComponent<MeshRenderer>(FlameMesh(), Color::white(), "Unlit");
  f->castShadows = false;
  auto* glow = flame->AddComponent<PointLight>();
  glow->color = {1.0f, 0.66f, 0.32f, 1};
  glow->intensity = 1.4f;
  glow->range = 7.0f;
}

}  // namespace

// Only x and z of the mark are used; the rug lies on the floor whatever its height. Each call
// builds another room, so call it once per scene.
void BuildHomeRoom(Vector3 mark) {
  RegisterHomeMaterials();
  GameObject* roomGo = GameObject::Create("homeRoom");
  Transform* room = roomGo->transform();
  const float w = kHomeRoomHalfWidth, back = kHomeRoomBackZ, h = kHomeRoomHeight;
  const float front = -9.0f, depth = back - front, midZ = (back + front) * 0.5f;
  const float door = kHomeDoorWidth * 0.5f;

  // The extra 0.6 carries the floor 0.3 past each end, which at the back is the full thickness of
  // the wall. Its top face lies at y 0.
  Piece("floor", room, {0, -0.1f, midZ}, {2 * w, 0.2f, depth + 0.6f}, kFloor);
  Piece("ceiling", room, {0, h + 0.15f, midZ}, {2 * w, 0.3f, depth + 0.6f}, kBeam, {0.7f, 0.7f, 0.7f, 1});
  // The first beam is 1.5 in front of the back wall and the rest follow every 3 until the front
  // end. Their tops touch the underside of the ceiling at h.
  for (float z = back - 1.5f; z > front; z -= 3.0f) Piece("beam", room, {0, h - 0.15f, z}, {2 * w, 0.3f, 0.35f}, kBeam);
  // The back wall, cut round the doorway; the lintel over it.
  const float sideWidth = w - door;
  // Each half fills the space from the doorway's edge to the side wall. With a half door of 1 and
  // a half width of 7, it would be 6 wide, centred at 4, and so span 1 to 7.
  for (float sign : {-1.0f, 1.0f})
    Piece("backWall", room, {sign * (door + sideWidth * 0.5f), h * 0.5f, back + 0.15f}, {sideWidth, h, 0.3f}, kWall);
  // Fills the gap between the doorway and the ceiling: its centre is the mean of the two heights,
  // its height their difference.
  Piece("lintel", room, {0, (kHomeDoorHeight + h) * 0.5f, back + 0.15f}, {2 * door, h - kHomeDoorHeight, 0.3f}, kWall);
  for (float sign : {-1.0f, 1.0f}) {
    Piece("sideWall", room, {sign * (w + 0.15f), h * 0.5f, midZ}, {0.3f, h, depth + 0.6f}, kWall);
    Piece("doorPost", room, {sign * (door + 0.12f), kHomeDoorHeight * 0.5f, back - 0.12f},
          {0.24f, kHomeDoorHeight, 0.2f}, kBeam);
    // A skirting of darker stone along the foot of each wall.
    Piece("skirting", room, {sign * (w - 0.05f), 0.2f, midZ}, {0.12f, 0.4f, depth}, kPassage);
  }
  Piece("doorHead", room, {0, kHomeDoorHeight + 0.12f, back - 0.12f}, {2 * door + 0.48f, 0.24f, 0.2f}, kBeam);
  // The dark passage the door opens on.
  const float passageEnd = back + 6.0f;
  // The passage runs 6 units on from the back wall. Its side walls have their inner faces 0.25
  // outside the doorway's edges, so the opening in the back wall hides them from straight in
  // front.
  Piece("passageFloor", room, {0, -0.1f, (back + passageEnd) * 0.5f}, {2 * door + 1, 0.2f, 6.0f}, kPassage);
  Piece("passageEnd", room, {0, 2, passageEnd}, {2 * door + 1, 4, 0.3f}, kPassage);
  for (float sign : {-1.0f, 1.0f})
    Piece("passageWall", room, {sign * (door + 0.4f), 2, (back + passageEnd) * 0.5f}, {0.3f, 4, 6.0f}, kPassage);
  Piece("passageRoof", room, {0, kHomeDoorHeight + 0.15f, (back + passageEnd) * 0.5f}, {2 * door + 1, 0.3f, 6.0f},
        kPassage);

  // One torch on each side of the doorway, set on the inner face of the back wall.
  Torch(room, {-2.6f, 1.9f, back});
  Torch(room, {2.6f, 1.9f, back});

  GameObject* rug = GameObject::Create("rug", room);
  rug->transform()->SetPosition({mark.x, 0, mark.z});
  rug->AddComponent<MeshRenderer>(RugMesh())->castShadows = false;

  // Crates stacked in the left corner, a barrel on the right.
  Piece("crate", room, {-6.6f, 0.5f, 4.9f}, {1, 1, 1}, kCrateMaterial);
  Piece("crate", room, {-5.5f, 0.4f, 5.1f}, {0.8f, 0.8f, 0.8f}, kCrateMaterial);
  // Rests on the first crate: that one's top is at 1, and a crate 0.7 high centred at 1.35 begins
  // there. Changing either size means moving this centre.
  GameObject* top = Piece("crate", room, {-6.5f, 1.35f, 4.95f}, {0.7f, 0.7f, 0.7f}, kCrateMaterial);
  top->transform()->SetRotation(Quaternion::Euler(0, 18, 0));
  GameObject* barrel = GameObject::Create("barrel", room);
  // The barrel's mesh starts at its base, so y 0 stands it on the floor, and stretching it upwards
  // does not lift it.
  barrel->transform()->SetPosition({6.3f, 0, 2.2f});
  barrel->transform()->SetLocalScale({1, 1.1f, 1});
  barrel->AddComponent<MeshRenderer>(BarrelMesh(), Color::white(), art::kWoodMaterial);

  // A warm light from the front, a dim hall, and a little smoke in the air.
  GameObject* sun = GameObject::Create("homeLight", room);
  auto* light = sun->AddComponent<Light>();
  light->color = {1.0f, 0.9f, 0.76f, 1};
  light->intensity = 0.85f;
  // The way the light travels: downwards and towards +z, so it falls on the back wall and the
  // door.
  light->direction = {0.35f, -0.72f, 0.6f};
  light->ambient = {0.36f, 0.33f, 0.32f, 1};
  light->groundAmbient = {0.2f, 0.17f, 0.15f, 1};
  light->shadowStrength = 0.6f;
  auto* look = sun->AddComponent<RenderSettings>();
  look->skyColor = {0.08f, 0.07f, 0.07f, 1};
  look->horizonColor = {0.12f, 0.1f, 0.09f, 1};
  look->groundColor = {0.05f, 0.04f, 0.04f, 1};
  look->fogColor = {0.1f, 0.08f, 0.07f, 1};
  look->fogDensity = 0.012f;
}
