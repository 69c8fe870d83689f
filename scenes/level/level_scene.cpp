#include "scenes/level/level_scene.h"

#include <algorithm>

#include "game/combat/bullet_holes.h"
#include "game/combat/bullet_tracers.h"
#include "game/combat/combat_layers.h"
#include "game/combat/enemy_manager.h"
#include "game/combat/player_born.h"
#include "game/combat/tovo_cover.h"
#include "game/combat/tovo_crate_control.h"
#include "game/level/new_crate_node.h"
#include "game/level/player_fall_guard.h"
#include "game/level/tovo_game_ui.h"
#include "game/level/tovo_player_inventory.h"
#include "game/settings/settings.h"
#include "game/util/my_pool_manager.h"
#include "game/util/show_fps.h"
#include "game/util/sound_manager.h"
#include "game/util/tovo_level_bg_sound.h"
#include "game/util/tovo_pool_manager.h"
#include "platform/engine/audio/audio_listener.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/engine/nav/nav_mesh_door.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/camera.h"
#include "platform/fps/fps.h"
#include "scenes/art/scorch_mesh.h"
#include "scenes/combat/combat_templates.h"
#include "scenes/enemies/enemy_templates.h"
#include "scenes/level/level_guns.h"
#include "scenes/level/level_hooks.h"
#include "scenes/level/level_look.h"
#include "scenes/level/level_props.h"
#include "scenes/level/level_templates.h"
#include "scenes/level/level_ui.h"
#include "scenes/services/services_template.h"

using namespace bb;

namespace {
constexpr float kFloorThickness = 0.5f;
constexpr float kLowWallHeight = kLevelLowWallHeight;  // cover to crouch behind and shoot over
constexpr float kRailHeight = 1.1f;
constexpr float kDeckThickness = 0.25f;

int GameLayer(const char* name, int fallback) {
  int layer = LayerMask::NameToLayer(name);
  if (layer >= 0) return layer;
  LayerMask::Define(fallback, name);
  return fallback;
}

// A part that is only looked at (no collider), at `center` in its parent, `size` big.
GameObject* Visual(const char* name, Transform* parent, Vector3 center, Vector3 size, const std::string& material,
                   PrimitiveType shape = PrimitiveType::Box) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(center);
  go->transform()->SetLocalScale(size);
  // The grid's shadow is baked (BakeOcclusion); the shadow map is left to what moves.
  go->AddComponent<MeshRenderer>(shape, Color::white(), material)->castShadows = false;
  return go;
}

// A static box: the collider at unit scale with its size, the look on a scaled child.
GameObject* StaticBox(const std::string& name, Transform* parent, Vector3 center, Vector3 size,
                      const std::string& material, bool navStatic) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(center);
  auto* box = go->AddComponent<BoxCollider>(size);
  box->navStatic = navStatic;
  Visual("mesh", go->transform(), {}, size, material);
  return go;
}

// A stone coping along the top and a plinth along the foot, a little proud of the face, so
// the wall's edges and corners read.
void AddTrim(Transform* wall, Vector3 size, float top, float foot, const LevelLook& look) {
  const float topY = top - wall->position().y, footY = foot - wall->position().y;
  Visual("coping", wall, {0, topY - 0.09f, 0}, {size.x + 0.12f, 0.18f, size.z + 0.12f}, look.trim);
  Visual("plinth", wall, {0, footY + 0.14f, 0}, {size.x + 0.06f, 0.28f, size.z + 0.06f}, look.trim);
}

// Which ground a walkable cell shows: the yard's (',') or the floor; a marked cell or door takes
// the ground most of its neighbours have.
bool IsYard(const LevelMap& map, int r, int c) {
  const char k = map.At(r, c);
  if (k == ',') return true;
  if (k == '.' || k == '=' || !IsWalkable(k)) return false;
  int yard = 0, floor = 0;
  for (auto [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
    const char n = map.At(r + dr, c + dc);
    yard += n == ',';
    floor += n == '.';
  }
  return yard > floor;
}

enum class Ground { None, Floor, Yard };
Ground GroundOf(const LevelMap& map, int r, int c) {
  const char k = map.At(r, c);
  if (k == '#' || k == ' ' || k == '=') return Ground::None;  // bridges have their own decks
  return IsYard(map, r, c) ? Ground::Yard : Ground::Floor;
}

// A plank deck over the gap with railings along each side that faces the drop.
void BuildBridgeCell(const LevelMap& map, int r, int c, Transform* root, const LevelLook& look, int index) {
  const float s = map.cell;
  GameObject* deck =
      StaticBox("bridge" + std::to_string(index), root, map.CellCenter(r, c) - Vector3(0, kDeckThickness * 0.5f, 0),
                {s, kDeckThickness, s}, look.bridge, true);
  Transform* t = deck->transform();
  const bool alongZ = map.At(r - 1, c) != ' ' || map.At(r + 1, c) != ' ';
  const Vector3 beam = alongZ ? Vector3{0.22f, 0.3f, s} : Vector3{s, 0.3f, 0.22f};
  for (float side : {-0.3f, 0.3f}) {
    const Vector3 at = alongZ ? Vector3{side * s, -0.27f, 0} : Vector3{0, -0.27f, side * s};
    Visual("beam", t, at, beam, look.rail);
  }
  const struct {
    int dr, dc;
    Vector3 dir;
  } sides[] = {{-1, 0, {0, 0, 1}}, {1, 0, {0, 0, -1}}, {0, -1, {-1, 0, 0}}, {0, 1, {1, 0, 0}}};
  for (const auto& side : sides) {
    if (map.At(r + side.dr, c + side.dc) != ' ') continue;
    const Vector3 edge = side.dir * (s * 0.5f - 0.06f);
    const bool runsX = side.dir.z != 0;
    const Vector3 length = runsX ? Vector3{s, 0, 0} : Vector3{0, 0, s};
    const float y0 = kDeckThickness * 0.5f;
    // One collider for the whole railing keeps the player (and nothing else) out of the drop.
    GameObject* rail = GameObject::Create("railing", t);
    rail->transform()->SetLocalPosition(edge + Vector3(0, y0 + kRailHeight * 0.5f, 0));
    auto* box = rail->AddComponent<BoxCollider>(length + Vector3(runsX ? 0 : 0.1f, kRailHeight, runsX ? 0.1f : 0));
    box->navStatic = true;
    Visual("rail", rail->transform(), {0, kRailHeight * 0.5f - 0.05f, 0},
           length + Vector3(runsX ? 0 : 0.1f, 0.1f, runsX ? 0.1f : 0), look.rail);
    Visual("rail", rail->transform(), {0, -0.05f, 0}, length + Vector3(runsX ? 0 : 0.06f, 0.06f, runsX ? 0.06f : 0),
           look.rail);
    for (float k : {-0.45f, 0.0f, 0.45f})
      Visual("post", rail->transform(), length * k, {0.12f, kRailHeight, 0.12f}, look.rail);
  }
}

// Rows of equal cells become one box each, so a map gives a few dozen colliders, not hundreds.
// Walls and floors reach down to the water where a map has it, so the gaps show cliffs.
void BuildGeometry(const LevelMap& map, Transform* root, const LevelLook& look) {
  const float bottom = map.hasWater ? map.waterLevel - 0.5f : -kFloorThickness;
  int walls = 0, floors = 0, bridges = 0, covers = 0;
  for (int r = 0; r < map.height(); ++r) {
    int c = 0;
    while (c < map.width()) {
      const bool wall = map.at(r, c) == '#';
      const Ground ground = GroundOf(map, r, c);
      int end = c;
      while (end + 1 < map.width() && (map.at(r, end + 1) == '#') == wall && GroundOf(map, r, end + 1) == ground) ++end;
      Vector3 a = map.CellCenter(r, c), b = map.CellCenter(r, end);
      Vector3 mid = (a + b) * 0.5f;
      float length = (b.x - a.x) + map.cell;
      if (wall) {
        const Vector3 size{length, map.wallHeight - bottom, map.cell};
        GameObject* go = StaticBox("wall" + std::to_string(walls++), root,
                                   {mid.x, (map.wallHeight + bottom) * 0.5f, mid.z}, size, look.wall, true);
        AddTrim(go->transform(), size, map.wallHeight, 0, look);
      } else if (ground != Ground::None) {
        StaticBox("floor" + std::to_string(floors++), root, {mid.x, bottom * 0.5f, mid.z}, {length, -bottom, map.cell},
                  ground == Ground::Yard ? look.yard : look.floor, true);
      }
      c = end + 1;
    }
  }
  for (int r = 0; r < map.height(); ++r)
    for (int c = 0; c < map.width(); ++c) {
      const char k = map.at(r, c);
      const Vector3 at = map.CellCenter(r, c);
      if (k == '=') {
        BuildBridgeCell(map, r, c, root, look, bridges++);
      } else if (k == '-') {
        const Vector3 size{map.cell, kLowWallHeight, map.cell};
        GameObject* go = StaticBox("lowWall" + std::to_string(covers++), root,
                                   at + Vector3(0, kLowWallHeight * 0.5f, 0), size, look.lowWall, true);
        Visual("coping", go->transform(), {0, kLowWallHeight * 0.5f + 0.06f, 0},
               {map.cell + 0.1f, 0.12f, map.cell + 0.1f}, look.trim);
      } else if (k == 'o') {
        // A square pier on a base under a capital: the collider is the base's square.
        const float w = map.cell * kLevelPierWidth;
        GameObject* go = GameObject::Create("pillar" + std::to_string(covers++), root);
        go->transform()->SetPosition(at + Vector3(0, map.wallHeight * 0.5f, 0));
        go->AddComponent<BoxCollider>(Vector3(w, map.wallHeight, w))->navStatic = true;
        Transform* t = go->transform();
        const float half = map.wallHeight * 0.5f;
        Visual("shaft", t, {}, {w * 0.8f, map.wallHeight - 0.7f, w * 0.8f}, look.pillar);
        Visual("base", t, {0, -half + 0.2f, 0}, {w + 0.15f, 0.4f, w + 0.15f}, look.trim);
        Visual("capital", t, {0, half - 0.18f, 0}, {w + 0.2f, 0.36f, w + 0.2f}, look.trim);
      }
    }
  if (map.hasWater) {
    // One sheet under the whole map; only the gaps show it.
    const Vector3 lo = map.CellCenter(map.height() - 1, 0), hi = map.CellCenter(0, map.width() - 1);
    GameObject* water = GameObject::Create("water", root);
    water->transform()->SetPosition({(lo.x + hi.x) * 0.5f, map.waterLevel, (lo.z + hi.z) * 0.5f});
    water->transform()->SetLocalScale({hi.x - lo.x + map.cell, 0.1f, hi.z - lo.z + map.cell});
    water->AddComponent<MeshRenderer>(PrimitiveType::Box, Color::white(), look.water)->castShadows = false;
  }
}

// Snaps the authored points onto the ground once the colliders are live (the
// nodes are placed at the right height already; this keeps them there if the
// geometry under them changes).
class LevelNodeSnapper : public Component {
 public:
  void Start() override {
    for (auto* node : FindObjectsOfType<NewCrateNode>()) SnapCrateNodeToGround(*node);
    for (auto* node : FindObjectsOfType<Tovo_CoverNode>()) {
      SnapCoverNodeToGround(*node);
      node->Start();  // its position again, after the snap
    }
  }
};

struct Points {
  GameObject* crateRoot;
  GameObject* coverRoot;
  GameObject* bornRoot;
  Transform* root;
  Vector3 firstPlayerStart;
  bool hasPlayerStart = false;
  float firstPlayerYaw = 0;
  int doors = 0;
  const LevelLook* look = nullptr;
};

// The way from a start cell with the longest clear run of floor (of eight, ties to the one
// nearest the map's centre), so the first view looks into the map and not at a wall.
float StartYaw(const LevelMap& map, int r, int c) {
  float best = 0, bestScore = -1;
  const Vector3 here = map.CellCenter(r, c);
  for (int i = 0; i < 8; ++i) {
    const int dr = i == 0 || i == 1 || i == 7 ? -1 : (i >= 3 && i <= 5 ? 1 : 0);
    const int dc = i >= 1 && i <= 3 ? 1 : (i >= 5 ? -1 : 0);
    int run = 0;
    while (run < 12 && IsWalkable(map.At(r + dr * (run + 1), c + dc * (run + 1))) &&
           (dr == 0 || dc == 0 ||
            (IsWalkable(map.At(r + dr * (run + 1), c + dc * run)) &&
             IsWalkable(map.At(r + dr * run, c + dc * (run + 1))))))
      ++run;
    const Vector3 dir = Vector3(static_cast<float>(dc), 0, static_cast<float>(-dr)).normalized();
    const Vector3 toCentre = here.sqrMagnitude() > 1e-4f ? (-here).normalized() : dir;
    const float diagonal = dr != 0 && dc != 0 ? 1.41f : 1.0f;
    const float score = static_cast<float>(run) * diagonal + Vector3::Dot(dir, toCentre);
    if (score > bestScore) {
      bestScore = score;
      best = std::atan2(dir.x, dir.z) * Mathf::Rad2Deg;
    }
  }
  return best;
}

void BuildPoint(const LevelMap& map, int r, int c, Points& p) {
  const Vector3 ground = map.CellCenter(r, c);
  const int groundMask = LayerMask::GetMask({"Default"});
  switch (map.at(r, c)) {
    case 'c': {
      GameObject* go = GameObject::Create("CrateNode", p.crateRoot->transform());
      go->tag = "CrateRespawnPoint";
      auto* node = go->AddComponent<NewCrateNode>();
      node->snapToGround = true;
      node->groundLayer = groundMask;
      // Crates stand on the node (their pivot at their centre): the node's centre is half its height up.
      go->transform()->SetPosition(ground + Vector3(0, node->nodeSize.y * 0.5f, 0));
      // Its footprint closes the navigation mesh while a crate stands there.
      go->AddComponent<BoxCollider>(node->nodeSize)->SetIsTrigger(true);
      go->AddComponent<NavMeshDoor>();
      break;
    }
    case 'v': {
      GameObject* go = GameObject::Create("CoverNode", p.coverRoot->transform());
      auto* node = go->AddComponent<Tovo_CoverNode>();
      node->snapToGround = true;
      node->groundLayer = groundMask;
      go->transform()->SetPosition(ground + Vector3(0, node->nodeToGroundHight, 0));
      break;
    }
    case 'e': {
      GameObject* go = GameObject::Create("EnemyBornPos", p.bornRoot->transform());
      go->transform()->SetPosition(ground);
      break;
    }
    case 'p': {
      GameObject* go = GameObject::Create("PlayerBornPos", p.root);
      go->tag = "PlayerBornPos";
      go->transform()->SetPosition(ground + Vector3(0, 1, 0));
      const float yaw = StartYaw(map, r, c);
      go->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
      if (!p.hasPlayerStart) {
        p.firstPlayerStart = ground + Vector3(0, 1, 0);
        p.firstPlayerYaw = yaw;
      }
      p.hasPlayerStart = true;
      break;
    }
    case 'r': {
      GameObject* go = GameObject::Create("EnemyRespawnPoint", p.root);
      go->tag = "EnemyRespawnPoint";
      go->transform()->SetPosition(ground);
      go->AddComponent<EnemyRespawn>()->respawnTr = go->transform();
      break;
    }
    case 'D': {
      // Doors move later (the level props), so they stay out of the navigation mesh and out of the
      // baked shadow.
      GameObject* door = StaticBox("Door" + std::to_string(++p.doors), p.root,
                                   ground + Vector3(0, map.wallHeight * 0.5f - kFloorThickness, 0),
                                   {map.cell, map.wallHeight, map.cell * 0.2f}, p.look->door, false);
      door->GetComponentInChildren<MeshRenderer>()->castShadows = true;
      break;
    }
    default: break;
  }
}

struct Player {
  GameObject* go;
  PlayerInput* input;
  PlayerDamageHandler* damage;
  PlayerEventHandler* events;
  TouchLook* look;
  TouchInput* touch;
  Tovo_PlayerInventory* pickUps;
};

Player BuildPlayer(Vector3 at, float yaw) {
  Player p{};
  p.go = GameObject::Create("Player");
  p.go->tag = "Player";
  p.go->layer = GameLayer("LocalPlayer", 10);
  p.go->transform()->SetPosition(at);
  p.go->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));  // the controller starts from it
  p.input = p.go->AddComponent<PlayerInput>();
  p.go->AddComponent<KeyboardMouseInput>();
  p.go->AddComponent<GamepadInput>();
  p.look = p.go->AddComponent<TouchLook>();
  p.touch = p.go->AddComponent<TouchInput>();
  p.go->AddComponent<Inventory>();
  p.damage = p.go->AddComponent<PlayerDamageHandler>();
  p.events = p.go->AddComponent<PlayerEventHandler>();
  auto* cc = p.go->AddComponent<CharacterController>();
  cc->radius = 0.4f;
  cc->height = 1.8f;
  // Spent shells roll under the player's feet without lifting or pushing it.
  cc->collisionMask = ~(1 << CombatLayers::Of("Shell"));
  GameObject* camera = GameObject::Create("camera", p.go->transform());
  camera->tag = "MainCamera";
  camera->transform()->SetLocalPosition({0, 0.7f, 0});
  camera->AddComponent<Camera>();
  camera->AddComponent<AudioListener>();
  p.go->AddComponent<WeaponHandler>();
  p.go->AddComponent<PlayerController>();
  // Over a railing into a gorge or out of the world any other way: back on the last firm ground.
  p.go->AddComponent<PlayerFallGuard>()->groundMask = LayerMask::GetMask({"Default", "Map"});
  p.go->AddComponent<PlayerBornPos>();
  p.pickUps = p.go->AddComponent<Tovo_PlayerInventory>();
  return p;
}

void BuildServices() {
  InstantiateServices();
  GameObject* pools = GameObject::Create("MyPoolManager");
  // This copy gives way to a pool manager that survived an earlier scene; both get the records.
  SetBulletPoolRecords(*pools->AddComponent<MyPoolManager>());
  if (MyPoolManager* live = MyPoolManager::Instance()) SetBulletPoolRecords(*live);
  GameObject::Create("Tovo_PoolManager")->AddComponent<Tovo_PoolManager>();
  GameObject* sounds = GameObject::Create("SoundManager");
  auto* sm = sounds->AddComponent<SoundManager>();
  sm->audioSourceTemplate = SoundEmitterTemplate();
  sm->UseSynthClips();
  GameObject* ambience = GameObject::Create("LevelBGSound");
  auto* bg = ambience->AddComponent<Tovo_LevelBGSound>();
  bg->BGMusicAudioSource = ambience->AddComponent<AudioSource>();
  bg->LevelBGSounds = {AudioSynth::AmbienceLoop()};
}
}  // namespace

void BuildLevelSceneFromMap(const LevelMap& map, const std::string& sceneName) {
  RegisterLevelTemplates();
  RegisterCombatTemplates();
  RegisterEnemyTemplates();  // spiders, the walking skeleton, flashes and shells
  GameLayer("Enemy", 8);
  BuildServices();
  GameObject* light = GameObject::Create("Directional Light");
  const LevelLook look = ApplyLevelLook(map, sceneName, *light->AddComponent<Light>());

  GameObject* level = GameObject::Create("Map");
  level->AddComponent<LevelNodeSnapper>();
  BuildGeometry(map, level->transform(), look);
  GameObject::Create("bulletHoles")->AddComponent<BulletHoles>()->UseScorchMesh(ScorchMesh());
  GameObject::Create("bulletTracers")->AddComponent<BulletTracers>();

  Points points{};
  points.root = level->transform();
  points.look = &look;
  points.crateRoot = GameObject::Create("CrateNodeRoot", level->transform());
  points.crateRoot->AddComponent<Tovo_CrateControl>();
  points.coverRoot = GameObject::Create("CoverNodeRoot", level->transform());
  points.coverRoot->tag = "CoverNodeRoot";
  points.bornRoot = GameObject::Create("EnemyBornPosRoot", level->transform());
  points.bornRoot->tag = "EnemyBornPosRoot";
  for (int r = 0; r < map.height(); ++r)
    for (int c = 0; c < map.width(); ++c) BuildPoint(map, r, c, points);
  // Created after the points, so it collects them when it wakes.
  points.coverRoot->AddComponent<Tovo_CoverControl>();
  BuildLevelProps(map, level->transform(), map.wallHeight);
  GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();

  Player player =
      BuildPlayer(points.hasPlayerStart ? points.firstPlayerStart : Vector3(0, 1, 0), points.firstPlayerYaw);

  GameObject* holder = GameObject::Create("GameUIRoot");
  GameObject* controllerGo = GameObject::Create("Tovo_GameUI", holder->transform());
  auto* ui = controllerGo->AddComponent<Tovo_GameUI>();
  ui->skeletonTemplate = Templates::Find(kSkeletonTemplate);
  ui->crateNullTemplate = Templates::Find(kCrateNullTemplate);
  ui->crateGetBulletTemplate = Templates::Find(kCrateGetBulletTemplate);
  ui->Player = player.go;
  ui->myTovo_PlayerInventory = player.pickUps;
  ui->myPlayerEvent = player.events;
  ui->myDamageHandler = player.damage;
  ui->LookSensitivityControl = player.look;
  ui->PlayerTouchSmooth = player.touch;
  BuildLevelUI(*ui, player.input);
  BuildPlayerGuns(player.go->transform()->Find("camera"), *player.pickUps,
                  ui->zoomBtn ? ui->zoomBtn->gameObject() : nullptr);
  WireLevelHooks(player.damage);
  // The frame-rate overlay is a measuring aid, on only when the settings ask for it.
  if (Settings::Get().showFps == 1) GameObject::Create("ShowFPS")->AddComponent<ShowFPS>();
}

namespace {
// A level scene without a usable map has nothing to play: back to the home
// screen at its first frame, so the player is never left in a black level.
struct ReturnHomeAtStart : Component {
  void Start() override {
    Debug::LogWarning("Level: no usable map for " + SceneManager::ActiveSceneName() + "; back to Home");
    SceneManager::LoadScene("Home");
  }
};
}  // namespace

void BuildLevelScene(const std::string& sceneName) {
  LevelMap map;
  if (!LoadLevelMap(sceneName, map)) {
    InstantiateServices();
    GameObject::Create("ReturnHome")->AddComponent<ReturnHomeAtStart>();
    return;
  }
  BuildLevelSceneFromMap(map, sceneName);
  PlaceLevelSpiders(sceneName);
}
