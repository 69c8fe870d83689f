#include "scenes/level/level_scene.h"

#include <algorithm>

#include "game/combat/combat_layers.h"
#include "game/combat/enemy_manager.h"
#include "game/combat/player_born.h"
#include "game/combat/tovo_cover.h"
#include "game/combat/tovo_crate_control.h"
#include "game/level/new_crate_node.h"
#include "game/level/tovo_game_ui.h"
#include "game/level/tovo_player_inventory.h"
#include "game/util/my_pool_manager.h"
#include "game/util/show_fps.h"
#include "game/util/sound_manager.h"
#include "game/util/tovo_level_bg_sound.h"
#include "game/util/tovo_pool_manager.h"
#include "platform/engine/audio/audio_listener.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/engine/io/settings.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/camera.h"
#include "platform/fps/fps.h"
#include "scenes/combat/combat_templates.h"
#include "scenes/enemies/enemy_templates.h"
#include "scenes/level/level_guns.h"
#include "scenes/level/level_hooks.h"
#include "scenes/level/level_props.h"
#include "scenes/level/level_templates.h"
#include "scenes/level/level_ui.h"
#include "scenes/services/services_template.h"

using namespace bb;

namespace {
constexpr float kWallHeight = 4;
constexpr float kFloorThickness = 0.5f;
const Color kWallColor{0.5f, 0.52f, 0.56f, 1};
const Color kFloorColor{0.33f, 0.36f, 0.3f, 1};
const Color kDoorColor{0.45f, 0.28f, 0.14f, 1};

int GameLayer(const char* name, int fallback) {
  int layer = LayerMask::NameToLayer(name);
  if (layer >= 0) return layer;
  LayerMask::Define(fallback, name);
  return fallback;
}

// A static box: the collider at unit scale with its size, the look on a scaled child.
GameObject* StaticBox(const std::string& name, Transform* parent, Vector3 center, Vector3 size, Color color,
                      bool navStatic) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(center);
  auto* box = go->AddComponent<BoxCollider>(size);
  box->navStatic = navStatic;
  GameObject* mesh = GameObject::Create("mesh", go->transform());
  mesh->transform()->SetLocalScale(size);
  mesh->AddComponent<MeshRenderer>(PrimitiveType::Box, color);
  return go;
}

bool IsFloor(char c) { return c != '#' && c != ' '; }

// Rows of equal cells become one box each, so a map gives a few dozen colliders, not hundreds.
void BuildGeometry(const LevelMap& map, Transform* root) {
  int walls = 0, floors = 0;
  for (int r = 0; r < map.height(); ++r) {
    int c = 0;
    while (c < map.width()) {
      const char kind = map.at(r, c);
      const bool wall = kind == '#';
      const bool floor = IsFloor(kind);
      int end = c;
      while (end + 1 < map.width() && (map.at(r, end + 1) == '#') == wall && IsFloor(map.at(r, end + 1)) == floor)
        ++end;
      if (wall || floor) {
        Vector3 a = map.CellCenter(r, c), b = map.CellCenter(r, end);
        Vector3 mid = (a + b) * 0.5f;
        float length = (b.x - a.x) + map.cell;
        if (wall)
          StaticBox("wall" + std::to_string(walls++), root, {mid.x, kWallHeight * 0.5f - kFloorThickness, mid.z},
                    {length, kWallHeight + kFloorThickness, map.cell}, kWallColor, true);
        else
          StaticBox("floor" + std::to_string(floors++), root, {mid.x, -kFloorThickness * 0.5f, mid.z},
                    {length, kFloorThickness, map.cell}, kFloorColor, true);
      }
      c = end + 1;
    }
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
  int doors = 0;
};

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
      // Crates stand on the node (their pivot at the bottom): the node's centre is half its height up.
      go->transform()->SetPosition(ground + Vector3(0, node->nodeSize.y * 0.5f, 0));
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
      if (!p.hasPlayerStart) p.firstPlayerStart = ground + Vector3(0, 1, 0);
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
      // Doors move later (the level props), so they stay out of the navigation mesh.
      StaticBox("Door" + std::to_string(++p.doors), p.root,
                ground + Vector3(0, kWallHeight * 0.5f - kFloorThickness, 0), {map.cell, kWallHeight, map.cell * 0.2f},
                kDoorColor, false);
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

Player BuildPlayer(Vector3 at) {
  Player p{};
  p.go = GameObject::Create("Player");
  p.go->tag = "Player";
  p.go->layer = GameLayer("LocalPlayer", 10);
  p.go->transform()->SetPosition(at);
  p.input = p.go->AddComponent<PlayerInput>();
  p.go->AddComponent<KeyboardMouseInput>();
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

void BuildLevelSceneFromMap(const LevelMap& map) {
  RegisterLevelTemplates();
  RegisterCombatTemplates();
  RegisterEnemyTemplates();  // spiders, the walking skeleton, flashes and shells
  GameLayer("Enemy", 8);
  BuildServices();
  GameObject* light = GameObject::Create("Directional Light");
  light->AddComponent<Light>();

  GameObject* level = GameObject::Create("Map");
  level->AddComponent<LevelNodeSnapper>();
  BuildGeometry(map, level->transform());

  Points points{};
  points.root = level->transform();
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
  BuildLevelProps(map, level->transform(), kWallHeight);
  GameObject::Create("EnemyManager")->AddComponent<EnemyManager>();

  Player player = BuildPlayer(points.hasPlayerStart ? points.firstPlayerStart : Vector3(0, 1, 0));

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

void BuildLevelScene(const std::string& sceneName) {
  LevelMap map;
  if (!LoadLevelMap(sceneName, map)) {
    // No layout: the services still come up so the player can leave the scene.
    InstantiateServices();
    return;
  }
  BuildLevelSceneFromMap(map);
  PlaceLevelSpiders(sceneName);
}
