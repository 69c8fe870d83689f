// The props of the level scenes: Bridge's five doors lift open one after
// another on game time, and every map has a rack of maces held by a mace set.
#include "game/combat/bridge_level_door_set.h"
#include "game/combat/broken_crate_pieces.h"
#include "game/combat/tovo_mace_set.h"
#include "game/util/my_gizmo.h"
#include "game/util/show_fps.h"
#include "level_scene_fixture.h"
#include "platform/engine/nav/nav_mesh.h"
#include "platform/engine/nav/nav_mesh_agent.h"
#include "platform/engine/nav/nav_mesh_door.h"
#include "platform/engine/render/immediate_gui.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/fps/messages.h"
#include "platform/fps/moving_platform.h"
#include "scenes/level/level_map.h"

using namespace levelscene;

namespace {

float DoorLift(int n, float closedY) {
  GameObject* door = GameObject::Find("Door" + std::to_string(n));
  return door ? door->transform()->position().y - closedY : -1;
}

TEST_F(LevelSceneTest, BridgeDoorsLiftOneAfterAnotherOnGameTime) {
  ASSERT_TRUE(tw.LoadScene("Bridge"));
  tw.StepFrames(1);
  ASSERT_NE(FindObjectOfType<BridgeLevelDoorSet>(), nullptr);
  const float closedY = GameObject::Find("Door1")->transform()->position().y;
  for (int n = 1; n <= 5; ++n) {
    GameObject* door = GameObject::Find("Door" + std::to_string(n));
    ASSERT_NE(door, nullptr) << n;
    EXPECT_NE(door->GetComponent<MovingPlatform>(), nullptr);
    EXPECT_FLOAT_EQ(DoorLift(n, closedY), 0);
  }
  // A ray along the floor through the doorway, one metre up.
  Vector3 gap = GameObject::Find("Door1")->transform()->position();
  gap.y = 1;
  EXPECT_TRUE(Physics::Raycast(gap + Vector3(0, 0, 1), Vector3(0, 0, -1), 2)) << "a closed door blocks";
  // Door n starts 5 n seconds of game time after the scene starts; pauses (the
  // weapon offer's, then one of our own) hold them.
  const double t0 = Time::timeD;
  auto gameSeconds = [&] { return Time::timeD - t0; };
  if (tw.StepUntil([] { return Time::timeScale == 0; }, 2)) {
    tw.StepSeconds(8);
    EXPECT_FLOAT_EQ(DoorLift(1, closedY), 0) << "the offer's pause holds the doors";
    Time::timeScale = 1;
  }
  ASSERT_TRUE(tw.StepUntil([&] { return DoorLift(1, closedY) > 0; }, 7));
  EXPECT_NEAR(gameSeconds(), 5.0, 0.05);
  EXPECT_FLOAT_EQ(DoorLift(2, closedY), 0);
  ASSERT_TRUE(tw.StepUntil([&] { return DoorLift(2, closedY) > 0; }, 7));
  EXPECT_NEAR(gameSeconds(), 10.0, 0.05);
  Time::timeScale = 0;
  tw.StepSeconds(8);
  EXPECT_FLOAT_EQ(DoorLift(3, closedY), 0);
  Time::timeScale = 1;
  ASSERT_TRUE(tw.StepUntil([&] { return DoorLift(3, closedY) > 0; }, 7));
  EXPECT_NEAR(gameSeconds(), 15.0, 0.05);
  tw.StepSeconds(20);
  for (int n = 1; n <= 5; ++n) EXPECT_NEAR(DoorLift(n, closedY), 4, 0.01f) << "door " << n << " fully open";
  EXPECT_FALSE(Physics::Raycast(gap + Vector3(0, 0, 1), Vector3(0, 0, -1), 2)) << "an open one lets through";
}

// Door3 shuts the middle bridge: with all doors closed the banks have no way
// across, so a skeleton on the far bank waits at the door until it lifts.
TEST_F(LevelSceneTest, SkeletonsWaitAtBridgesClosedMiddleDoorAndCrossOnceItOpens) {
  ASSERT_TRUE(tw.LoadScene("Bridge"));
  tw.StepFrames(1);
  GameObject* door = GameObject::Find("Door3");
  ASSERT_NE(door, nullptr);
  ASSERT_TRUE(door->GetComponent<NavMeshDoor>());
  EXPECT_TRUE(door->GetComponent<NavMeshDoor>()->blocking());
  Vector3 at = door->transform()->position();
  at.y = 0;
  const Vector3 bank = at + Vector3(0, 0, 4), bridge = at + Vector3(0, 0, -2);
  NavMeshPath path;
  NavMesh::CalculatePath(bank, bridge, ~0, path);
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial) << "no way round a closed door";
  ASSERT_FALSE(path.corners.empty());
  EXPECT_GT(path.corners.back().z, at.z);

  // The level's own skeletons and spiders go too; two agents cannot pass in a one-cell doorway, so they
  // are put away to keep the walk about the door.
  for (NavMeshAgent* other : FindObjectsOfType<NavMeshAgent>()) other->gameObject()->SetActive(false);
  GameObject* walker = GameObject::Create("walker");
  walker->transform()->SetPosition(bank);
  auto* agent = walker->AddComponent<NavMeshAgent>();
  ASSERT_TRUE(agent->SetDestination(bridge));
  if (tw.StepUntil([] { return Time::timeScale == 0; }, 2)) Time::timeScale = 1;  // the weapon offer
  float nearest = 100;
  for (int frame = 0; frame < 60 * 30 && door->GetComponent<NavMeshDoor>()->blocking(); ++frame) {
    tw.StepFrames(1);
    nearest = std::min(nearest, walker->transform()->position().z - at.z);
  }
  ASSERT_FALSE(door->GetComponent<NavMeshDoor>()->blocking()) << "door 3 lifts 15 s in";
  EXPECT_GT(nearest, 0.2f) << "kept out of the closed doorway";
  EXPECT_LT(nearest, 2.0f) << "but waited right at it";
  tw.StepSeconds(6);
  EXPECT_LT(Vector3::Distance(walker->transform()->position(), bridge), 0.3f) << "through once it is open";
  NavMesh::CalculatePath(bank, bridge, ~0, path);
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
}

TEST_F(LevelSceneTest, EveryMapHasAMaceRackThatClearsWhenShownAgain) {
  for (const char* name : {"MazeWall", "Bridge", "Center"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(tw.LoadScene(name));
    tw.StepFrames(1);
    GameObject* rack = GameObject::Find("MaceSet1");
    ASSERT_NE(rack, nullptr);
    auto* set = rack->GetComponent<Tovo_MaceSet>();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->Weapons.size(), 3u);
    for (auto& mace : set->Weapons) EXPECT_TRUE(mace->activeSelf()) << "the first show keeps them";
    EXPECT_EQ(FindObjectOfType<BridgeLevelDoorSet>() != nullptr, std::string(name) == "Bridge");
    rack->SetActive(false);
    rack->SetActive(true);
    for (auto& mace : set->Weapons) EXPECT_FALSE(mace->activeSelf());
  }
}

TEST_F(LevelSceneTest, MarkedPointsShowAsMarkersOnlyWhileTheOverlayIsOn) {
  ASSERT_TRUE(tw.LoadScene("Center"));
  tw.StepFrames(1);
  const size_t markers = FindObjectsOfType<MyGizmo>().size();
  const size_t crateNodes = GameObject::FindGameObjectsWithTag("CrateRespawnPoint").size();
  EXPECT_GE(markers, 10u);
  ImmediateGui& gui = ImmediateGui::Get();
  EXPECT_TRUE(gui.gizmos().empty());
  gui.showGizmos = true;
  tw.StepFrames(1);
  EXPECT_GE(gui.gizmos().size(), markers + crateNodes);
  // Level 1 has placed its first crates: the taken nodes draw red, the free ones blue.
  size_t red = 0, blue = 0;
  for (const Gizmo& g : gui.gizmos())
    if (g.kind == GizmoKind::Cube && g.size == Vector3(1, 1, 1)) {
      red += g.color == Color{1, 0, 0, 1};
      blue += g.color == Color{0, 0, 1, 1};
    }
  EXPECT_EQ(red, 9u);
  EXPECT_EQ(blue, crateNodes - 9);
  gui.showGizmos = false;
}

TEST_F(LevelSceneTest, TheFrameRateOverlayIsPlacedOnlyWhenTheSettingsAskForIt) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  tw.StepFrames(1);
  EXPECT_EQ(FindObjectOfType<ShowFPS>(), nullptr);
  Settings::Get().showFps = 1;
  ASSERT_TRUE(tw.LoadScene("Center"));
  tw.StepSeconds(0.7f);
  auto* fps = FindObjectOfType<ShowFPS>();
  ASSERT_NE(fps, nullptr);
  EXPECT_GT(fps->currFPS, 0);
}

TEST_F(LevelSceneTest, MapsReadTheMaceCell) {
  LevelMap map;
  std::string error;
  ASSERT_TRUE(ParseLevelMap("#m.D#\n", map, error)) << error;
  EXPECT_EQ(map.Count('m'), 1);
}

// Spent shells lie where the player walks and shoots: the capsule neither
// rides up on them nor is pushed, and shots and sight lines pass through them.
TEST_F(LevelSceneTest, SpentShellsNeitherLiftThePlayerNorStopAShot) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  tw.StepSeconds(0.5f);
  PlayerController* p = player();
  ASSERT_NE(p, nullptr);
  Vector3 feet = p->transform()->position();
  const Template* shell = Templates::Find("shellTemplate");
  ASSERT_NE(shell, nullptr);
  for (int i = 0; i < 8; ++i)
    Instantiate(shell, feet + Vector3(0.1f * (i % 3 - 1), 0.03f + 0.03f * i, 0.1f * (i / 3 - 1)),
                Quaternion::identity());
  tw.StepSeconds(1);
  EXPECT_NEAR(p->transform()->position().y, feet.y, 0.01f) << "the capsule stays on the floor";
  EXPECT_NEAR((p->transform()->position() - feet).magnitude(), 0, 0.01f) << "nor is it pushed aside";
  // A shot down through the shells at the player's feet reaches the floor.
  RaycastHit hit;
  const int shotMask = LayerMask::GetMask({"Default", "Map", "Enemy", "Ragdoll"});
  ASSERT_TRUE(Physics::Raycast(feet + Vector3(0, 0.5f, 0), Vector3(0, -1, 0), hit, 2, shotMask));
  EXPECT_NE(hit.collider->gameObject()->name, "shellTemplate");
  EXPECT_NE(hit.collider->gameObject()->layer, LayerMask::NameToLayer("Shell"));
}
}  // namespace

namespace {
// A point of the walkable mesh within `radius` of `p` on the floor, or none.
bool WalkableNear(Vector3 p, float radius) {
  NavMeshHit hit;
  p.y = 0;
  return NavMesh::SamplePosition(p, hit, radius) &&
         Vector3::Distance(Vector3(hit.position.x, 0, hit.position.z), p) < radius;
}
}  // namespace

// Crates stand on the floor on every map (bullets and sight meet them, their
// pieces lie on the floor) and close the navigation mesh under them until broken.
TEST_F(LevelSceneTest, CratesStandOnTheFloorAndSkeletonsWalkRoundThem) {
  for (const char* map : {"MazeWall", "Bridge", "Center"}) {
    SCOPED_TRACE(map);
    ASSERT_TRUE(tw.LoadScene(map));
    tw.StepSeconds(0.5f);
    Tovo_GameUI* ui = Tovo_GameUI::Instance.get();
    ASSERT_NE(ui, nullptr);
    ASSERT_FALSE(ui->CrateList.empty());
    GameObject* crate = ui->CrateList.front().get();
    ASSERT_NE(crate, nullptr);
    const Bounds box = crate->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(box.min().y, 0, 0.05f) << "on the floor";
    // A shot along the floor, 0.3 m up, meets the crate.
    RaycastHit hit;
    const Vector3 side = crate->transform()->position() + Vector3(0, -0.2f, 0);
    bool met = false;
    for (Vector3 dir : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
      if (Physics::Raycast(side + dir * 1.2f, dir * -1, hit, 1.2f) && hit.collider &&
          hit.collider->gameObject() == crate)
        met = true;
    }
    EXPECT_TRUE(met) << "a low shot meets the crate";
    EXPECT_FALSE(WalkableNear(crate->transform()->position(), 0.3f)) << "agents walk round it";

    crate->SendMessage(msg::Damage, 1000);
    tw.StepFrames(2);
    EXPECT_FALSE(crate->activeInHierarchy());
    for (auto* pieces : FindObjectsOfType<BrokenCratePieces>())
      for (Transform* piece : pieces->transform()->children())
        if (piece->gameObject()->name == "piece") {  // the splinters fly
          EXPECT_LT(piece->position().y, 0.2f);
        }
    tw.StepFrames(2);
    EXPECT_TRUE(WalkableNear(box.center, 0.3f)) << "a broken crate opens its node";
  }
}

// A skeleton is born standing on the floor under its cover node, not at the
// node's height, for the two seconds before its agent starts.
TEST_F(LevelSceneTest, SkeletonsAreBornOnTheFloor) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  ASSERT_TRUE(tw.StepUntil([&] { return !LiveSkeletons().empty(); }, 2));
  tw.StepFrames(1);
  for (NewEnemy* e : LiveSkeletons()) {
    EXPECT_FALSE(e->myAgent->enabled());
    EXPECT_LT(e->transform()->position().y, 0.15f);
  }
}

// One tips panel per level (the offer's), so "tipsText" by name is the one the tips write.
TEST_F(LevelSceneTest, ALevelHasOneTipsPanel) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  tw.StepFrames(1);
  int panels = 0, texts = 0;
  for (RectTransform* rt : FindObjectsOfType<RectTransform>(true)) {
    panels += rt->gameObject()->name == "tipsUI";
    texts += rt->gameObject()->name == "tipsText";
  }
  EXPECT_EQ(panels, 1);
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(UI::FindByName("tipsText", true), Tovo_GameUI::Instance->tipsText->gameObject());
}
