/*
 * Sends one-line JSON commands to a drive::Driver and checks both the answers and their effect on
 * a small test world. SetUp builds the scene for each DriveTest, and Run passes one line to
 * ExecuteLine and parses the answer; the scripts of several lines go through RunDrive and its
 * streams instead. Commands that take time step the world through the callback given to the
 * driver, 1/60 s a frame, so expected times can be worked out from frame counts. Time, Clock and
 * GameData are static state shared beyond one fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/drive/drive_line.h"
#include "app/drive/driver.h"
#include "app/launch/run_loop.h"
#include "game/combat/new_enemy.h"
#include "game/state/game_data.h"
#include "platform/engine/app/input.h"
#include "platform/engine/physics/character_controller.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/screen.h"
#include "platform/engine/ui/slider.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_input.h"
#include "support/test_world.h"

using namespace bb;
using nlohmann::json;

namespace {

// Counts the messages and keys it gets, and exposes a pause switch.
struct Probe : Component {
  int pings = 0;
  int lastArg = 0;
  int escapes = 0;
  void OnMessage(std::string_view m, const MessageArg& a) override {
    if (m != "Ping") return;
    ++pings;
    // An argument that is not an int leaves lastArg as it was, but the ping still counts.
    if (auto* i = ArgInt(a)) lastArg = *i;
  }
  // Adds 1 for each frame on which the back key reads as pressed, so a key held down too long
  // shows up as a count above 1.
  void Update() override { escapes += Input::BackKeyPressed(); }
};

// A small scene: a button that opens a panel after 0.5 s, a disabled button,
// a slider, a player on a floor and a target box.
struct DriveTest : ::testing::Test {
  TestWorld tw{1.0f / 60.0f};
  int clicks = 0;
  Probe* probe = nullptr;
  // The first callback advances the world by one frame and returns true to let the run go on. The
  // other two stay empty, and with this driver screenshot and mouse are answered with an error
  // that they need the window.
  drive::Driver driver{{[this] {
                          tw.world().Step(tw.fixedDelta());
                          return true;
                        },
                        {},
                        {}}};

  void SetUp() override {
    // Known values that the data command must read back later, one as a number and one as the name
    // of its enum value.
    GameData::passedLevel = 11;
    GameData::CurrentRwdPlacement = GameData::AdPlacement::RwdContinueGame;
    auto* ui = tw.Make("gameUI");
    auto* ok = tw.Make("okBtn", ui->transform())->AddComponent<Button>();
    auto* panel = tw.Make("panel", ui->transform());
    panel->SetActive(false);
    // The panel is opened half a second after the click, so the callback holds a Ref and tests it
    // before use rather than keeping a bare pointer.
    Ref<GameObject> panelRef(panel);
    // probe is still null at this point. The listener reads it through this when the click comes,
    // by which time SetUp has filled it in.
    ok->onClick.AddListener([this, panelRef] {
      ++clicks;
      probe->Invoke(
          "open",
          [panelRef] {
            if (panelRef) panelRef->SetActive(true);
          },
          0.5f);
    });
    // The label sits under the closed panel, so it is inactive in the hierarchy without being
    // switched off itself.
    tw.Make("label", panel->transform())->AddComponent<Text>()->text = "Level 1";
    tw.Make("lockedBtn", ui->transform())->AddComponent<Button>()->interactable = false;
    auto* slider = tw.Make("volume", ui->transform())->AddComponent<Slider>();
    // Slider changes share the click counter, so one slide must raise clicks to exactly 1.
    slider->onValueChanged.AddListener([this](float) { ++clicks; });
    probe = tw.Make("probe")->AddComponent<Probe>();

    // The box is 1 high and centred at -0.5, which puts the top of the floor at y = 0.
    tw.Make("floor")->AddComponent<BoxCollider>(Vector3(60, 1, 60), Vector3(0, -0.5f, 0));
    auto* player = tw.Make("Player");
    player->transform()->SetPosition({0, 1, 0});
    player->AddComponent<CharacterController>();
    player->AddComponent<PlayerInput>();
    player->AddComponent<PlayerController>();
    tw.Make("camera", player->transform())->transform()->SetLocalPosition({0, 0.6f, 0});
    auto* target = tw.Make("target");
    target->transform()->SetPosition({10, 0.5f, 10});
    // The box is 3 high with its centre 1 above the object at y = 0.5, so it spans y = 0 to 3 and
    // stands on the floor.
    target->AddComponent<BoxCollider>(Vector3(1, 3, 1), Vector3(0, 1, 0));
  }

  // json::parse throws on text that is not JSON, so a malformed answer fails the test by itself.
  json Run(const std::string& line) { return json::parse(driver.ExecuteLine(line)); }
};

TEST_F(DriveTest, MalformedAndUnknownLinesAreAnsweredAndTheRunGoesOn) {
  for (const char* bad : {"{not json", "[1,2]", "{\"seconds\":1}", "{\"cmd\":\"dance\"}", "{\"cmd\":\"wait\"}",
                          "{\"cmd\":\"wait\",\"seconds\":\"x\"}", "{\"cmd\":\"wait\",\"seconds\":-1}"}) {
    json r = Run(bad);
    EXPECT_FALSE(r["ok"].get<bool>()) << bad;
    EXPECT_TRUE(r["error"].is_string()) << bad;
  }
  // A blank line gets an empty answer, which is not JSON and so cannot go through Run.
  EXPECT_EQ(driver.ExecuteLine("   "), "");
  // The time is exactly 0.5, which also shows that none of the refused lines above moved the world
  // on.
  EXPECT_EQ(Run(R"({"cmd":"wait","seconds":0.5})"), json::parse(R"({"ok":true,"time":0.5,"scene":""})"));
}

TEST_F(DriveTest, WaitFramesAndTimeStepTheWorld) {
  EXPECT_EQ(Run(R"({"cmd":"frames","n":3})")["frame"], 3);
  Time::timeScale = 0.5f;
  // The wait counts unscaled time: 1 s is 60 frames even at half speed. With the 3 frames before
  // it that makes frame 63 and 63/60 = 1.05 s unscaled, while scaled time gains only 0.5 s on top
  // of 3/60 = 0.05.
  Run(R"({"cmd":"wait","seconds":1})");
  json t = Run(R"({"cmd":"time"})");
  EXPECT_EQ(t["frame"], 63);
  EXPECT_DOUBLE_EQ(t["unscaledTime"].get<double>(), 1.05);
  EXPECT_DOUBLE_EQ(t["timeScale"].get<double>(), 0.5);
  EXPECT_NEAR(t["time"].get<double>(), 0.05 + 0.5, 1e-3);
  // timeScale is static, so half speed would otherwise outlast this test.
  Time::timeScale = 1;
}

TEST_F(DriveTest, ClickOpensThePanelAndUntilWaitsForIt) {
  EXPECT_TRUE(Run(R"({"cmd":"click","name":"okBtn"})")["ok"].get<bool>());
  EXPECT_EQ(clicks, 1);
  // The click has run its listener, but the panel waits for the delayed call; get can still find
  // it by name while it is inactive.
  EXPECT_EQ(Run(R"({"cmd":"get","name":"panel","prop":"active"})")["value"], false);
  json r = Run(R"({"cmd":"until","name":"panel","prop":"active","equals":true,"timeout":2})");
  EXPECT_TRUE(r["ok"].get<bool>());
  // The tolerance is a little over one frame, as the delayed call can only run on a frame
  // boundary.
  EXPECT_NEAR(r["time"].get<double>(), 0.5, 0.02);
  EXPECT_EQ(Run(R"({"cmd":"get","path":"gameUI/panel/label","prop":"text"})")["value"], "Level 1");
}

TEST_F(DriveTest, UntilGivesUpAfterItsTimeout) {
  // Nothing clicks okBtn here, so the panel stays closed. The answer carries the last value seen
  // next to the timeout error.
  json r = Run(R"({"cmd":"until","name":"panel","prop":"active","equals":true,"timeout":0.25})");
  EXPECT_EQ(r, json::parse(R"({"ok":false,"error":"timeout","value":false})"));
  EXPECT_NEAR(Time::unscaledTimeD, 0.25, 1.0 / 60);
}

TEST_F(DriveTest, UntilExistsWaitsForAnObjectToBeDestroyed) {
  probe->Invoke(
      "drop", [] { bb::Destroy(GameObject::Find("lockedBtn")); }, 0.5f);
  // With a timeout of 0 this passes only if the condition is tested before time runs out, so a
  // condition that already holds needs no waiting.
  EXPECT_EQ(Run(R"({"cmd":"until","name":"lockedBtn","prop":"exists","equals":true,"timeout":0})")["ok"], true);
  json r = Run(R"({"cmd":"until","name":"lockedBtn","prop":"exists","equals":false,"timeout":2})");
  EXPECT_TRUE(r["ok"].get<bool>());
  EXPECT_NEAR(r["time"].get<double>(), 0.5, 0.05);
}

TEST_F(DriveTest, RefusalsSayWhy) {
  // Answers are compared whole, so an extra key fails as well as a wrong text. The label is no
  // button either, yet it is refused for being inactive: that reason comes first.
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {R"({"cmd":"click","name":"lockedBtn"})", "not interactable"},
      {R"({"cmd":"click","name":"label"})", "not active in the hierarchy"},
      {R"({"cmd":"click","name":"probe"})", "not a button"},
      {R"({"cmd":"click","name":"nobody"})", "not found: nobody"},
      {R"({"cmd":"get","name":"okBtn","prop":"colour"})", "unknown prop: colour"},
      {R"({"cmd":"get","name":"okBtn","prop":"value"})", "okBtn is not a slider"},
      {R"({"cmd":"key","key":"F13"})", "unknown key: F13"},
      {R"({"cmd":"hold","input":"jump","seconds":1})", "unknown input: jump"},
      {R"({"cmd":"data","field":"GameData.nothing"})", "unknown field: GameData.nothing"},
      {R"({"cmd":"field","component":"Nobody","field":"x"})", "unknown component: Nobody"},
      {R"({"cmd":"field","component":"Tovo_GameUI","field":"currentLevelCount"})", "no Tovo_GameUI in the scene"},
      {R"({"cmd":"load","scene":"Nowhere"})", "unknown scene: Nowhere"},
      {R"({"cmd":"screenshot","file":"x.png"})", "screenshot needs the window"},
      {R"({"cmd":"pref","key":"k","type":"bool"})", "type must be int, float or string"},
      {R"({"cmd":"ads","placement":"popup"})", "placement must be rewarded, interstitial, video or banner"},
  };
  for (auto& c : cases) EXPECT_EQ(Run(c.line), json({{"ok", false}, {"error", c.error}})) << c.line;
}

TEST_F(DriveTest, SlideGetCountAndMessage) {
  // 0.25 has an exact binary form, so the value can be compared for equality after passing through
  // float and JSON.
  EXPECT_EQ(Run(R"({"cmd":"slide","name":"volume","value":0.25})")["value"], 0.25);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(Run(R"({"cmd":"get","name":"volume","prop":"value"})")["value"], 0.25);
  EXPECT_EQ(Run(R"({"cmd":"get","name":"lockedBtn","prop":"interactable"})")["value"], false);
  EXPECT_EQ(Run(R"({"cmd":"get","name":"target","prop":"position"})")["value"], json::parse("[10.0,0.5,10.0]"));
  EXPECT_EQ(Run(R"({"cmd":"count","name":"target"})")["value"], 1);
  tw.Make("target");
  EXPECT_EQ(Run(R"({"cmd":"count","name":"target"})")["value"], 2);
  // The label exists, but its panel is closed: count leaves out inactive objects.
  EXPECT_EQ(Run(R"({"cmd":"count","name":"label"})")["value"], 0);
  Run(R"({"cmd":"message","name":"probe","message":"Ping","arg":7})");
  EXPECT_EQ(probe->pings, 1);
  EXPECT_EQ(probe->lastArg, 7);
}

TEST_F(DriveTest, KeyPressesForOneFrame) {
  Run(R"({"cmd":"key","key":"Escape"})");
  // The extra frames would raise escapes further if the key stayed down.
  Run(R"({"cmd":"frames","n":3})");
  EXPECT_EQ(probe->escapes, 1);
}

TEST_F(DriveTest, LookAtTeleportAndHoldMoveThePlayer) {
  tw.StepFrames(5);
  auto* p = FindObjectOfType<PlayerController>();
  json look = Run(R"({"cmd":"look_at","name":"target"})");
  ASSERT_TRUE(look["ok"].get<bool>()) << look;
  // The target is 10 along x and 10 along z from the player, so the yaw is atan2(10, 10) = 45
  // degrees.
  EXPECT_NEAR(p->yaw(), 45, 1);

  json tp = Run(R"({"cmd":"teleport","near":"target","distance":4})");
  ASSERT_TRUE(tp["ok"].get<bool>()) << tp;
  Vector3 at = p->transform()->position();
  // Heights are set to 0 on both sides because the distance of 4 is measured along the ground.
  EXPECT_NEAR(Vector3::Distance({at.x, 0, at.z}, {10, 0, 10}), 4, 0.01);
  tw.StepFrames(10);
  EXPECT_NEAR(p->transform()->position().y, at.y, 0.1);  // standing, not falling

  Vector3 before = p->transform()->position();
  Run(R"({"cmd":"hold","input":"forward","seconds":0.5,"track":"target"})");
  Vector3 after = p->transform()->position();
  // Half a second of walking must bring the player over 1 unit nearer. Both points use the
  // player's own height, so only ground distance counts.
  EXPECT_LT(Vector3::Distance(after, {10, after.y, 10}), Vector3::Distance(before, {10, before.y, 10}) - 1);
  EXPECT_EQ(FindObjectOfType<PlayerInput>()->held.move.y, 0);  // released after the hold
}

// A dead skeleton lies nearer than the live ones of the same name: teleport and
// hold's track take the live one nearest the player, as the bot does.
TEST_F(DriveTest, TeleportAndTrackPassOverACorpseForTheNearestLiveOne) {
  // The NewEnemy sits on a child called "Character" while the name searched for is on the parent,
  // so the death flag has to be found below the named object.
  auto skeleton = [&](const char* name, Vector3 at, bool dead) {
    auto* go = tw.Make(name);
    go->transform()->SetPosition(at);
    go->AddComponent<BoxCollider>(Vector3(1, 2, 1), Vector3(0, 1, 0));
    auto* e = tw.Make("Character", go->transform())->AddComponent<NewEnemy>();
    e->isDie = dead;
    return go;
  };
  // From the player at the origin the corpse is 3 away and the live ones 12 and 8, so the one at z
  // = 8 is the right choice.
  skeleton("skel", {3, 0, 0}, true);
  skeleton("skel", {-12, 0, 0}, false);
  skeleton("skel", {0, 0, 8}, false);
  tw.StepFrames(2);
  auto* p = FindObjectOfType<PlayerController>();
  json tp = Run(R"({"cmd":"teleport","near":"skel","distance":3})");
  ASSERT_TRUE(tp["ok"].get<bool>()) << tp;
  Vector3 at = p->transform()->position();
  EXPECT_NEAR(Vector3::Distance({at.x, 0, at.z}, {0, 0, 8}), 3, 0.05);
  json hold = Run(R"({"cmd":"hold","input":"forward","seconds":0.2,"track":"skel"})");
  ASSERT_TRUE(hold["ok"].get<bool>()) << hold;
  // The expected yaw is worked out from where the player stands after the hold, since walking
  // changes the direction to the target.
  const Vector3 to = Vector3(0, 0, 8) - p->transform()->position();
  EXPECT_NEAR(p->yaw(), std::atan2(to.x, to.z) * 180 / 3.14159265f, 3) << "facing the live one";
}

TEST_F(DriveTest, StoresPrefsClockAndLog) {
  EXPECT_EQ(Run(R"({"cmd":"data","field":"GameData.passedLevel"})")["value"], 11);
  EXPECT_EQ(Run(R"({"cmd":"data","field":"GameData.CurrentRwdPlacement"})")["value"], "RwdContinueGame");
  EXPECT_EQ(Run(R"({"cmd":"data","field":"MyData.CurrentSelectedMap"})")["value"], "MazeWall");
  Debug::Log("hello");
  json log = Run(R"({"cmd":"log"})");
  // Only the last line is checked, as earlier steps may have logged too. Reading the log empties
  // it, so the second read finds nothing.
  EXPECT_EQ(log["lines"].back(), json({{"level", "info"}, {"text", "hello"}}));
  EXPECT_TRUE(Run(R"({"cmd":"log"})")["lines"].empty());
  auto before = Clock::Now();
  Run(R"({"cmd":"clock","advance":3600})");
  EXPECT_GE(std::chrono::duration<double>(Clock::Now() - before).count(), 3599);
}

TEST_F(DriveTest, QuitEndsTheDriveRun) {
  // The last command comes after quit and must not run: only the first one's 2 frames are counted,
  // and there are three answers for four lines.
  std::istringstream in("{\"cmd\":\"frames\",\"n\":2}\nnot json\n{\"cmd\":\"quit\"}\n{\"cmd\":\"frames\",\"n\":2}\n");
  std::ostringstream out;
  int frames = 0;
  RunDrive(in, out, [&] {
    tw.world().Step(tw.fixedDelta());
    ++frames;
    return true;
  });
  EXPECT_EQ(frames, 2);
  std::istringstream lines(out.str());
  std::string l;
  std::vector<json> answers;
  while (std::getline(lines, l)) answers.push_back(json::parse(l));
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_FALSE(answers[1]["ok"].get<bool>());
  EXPECT_TRUE(answers[2]["ok"].get<bool>());
}

}  // namespace

namespace {

TEST_F(DriveTest, OverLongAndDeepLinesAreRefusedAndTheNextLineStillRuns) {
  // The filler alone is 10 bytes over the limit, before the JSON around it is counted.
  std::string huge = "{\"cmd\":\"" + std::string(drive::kMaxDriveLineBytes + 10, 'x') + "\"}";
  // This line is 20000 bytes long, but the answer must name its depth and not its size.
  std::string deep = std::string(10000, '[') + std::string(10000, ']');
  std::istringstream in(huge + "\n" + deep + "\n{\"cmd\":\"frames\",\"n\":1}\n");
  std::ostringstream out;
  RunDrive(in, out, [&] {
    tw.world().Step(tw.fixedDelta());
    return true;
  });
  std::istringstream lines(out.str());
  std::string l;
  std::vector<json> answers;
  while (std::getline(lines, l)) answers.push_back(json::parse(l));
  // One answer for each line shows that the rest of the huge line was not taken for further
  // commands.
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0]["error"], "command too big");
  EXPECT_EQ(answers[1]["error"], "command nested too deep");
  EXPECT_TRUE(answers[2]["ok"].get<bool>());
}

TEST_F(DriveTest, UnknownCommandNamesAreEchoedShort) {
  json r = Run("{\"cmd\":\"" + std::string(100000, 'y') + "\"}");
  // The name is 100000 characters long, so the error can only stay this short if the echo is cut.
  EXPECT_LT(r["error"].get<std::string>().size(), 200u);
}

TEST_F(DriveTest, AHugeClockAdvanceStaysWithinACentury) {
  auto before = Clock::Now();
  // 1e300 seconds is far beyond what a clock's integer ticks can hold. The shift stops at 100
  // years of 365.25 days, about 3.16e9 seconds.
  EXPECT_TRUE(Run(R"({"cmd":"clock","advance":1e300})")["ok"].get<bool>());
  double shifted = std::chrono::duration<double>(Clock::Now() - before).count();
  EXPECT_NEAR(shifted / (365.25 * 86400), 100, 0.01);
  // The clock is static, so the shift is taken back before other tests read the time.
  Clock::Reset();
}

}  // namespace

// A widget's rectangle in window pixels from the top left: a script clicks its centre for real.
TEST_F(DriveTest, GetRectAnswersWindowPixelsFromTheTopLeft) {
  GameObject* canvasGo = tw.Make("Canvas");
  canvasGo->AddComponent<Canvas>();  // no reference size: one layout unit is one pixel
  canvasGo->AddComponent<RectTransform>()->Stretch();
  GameObject* btn = tw.Make("cornerBtn", canvasGo->transform());
  auto* rt = btn->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {1, 1};  // the top-right corner
  rt->sizeDelta = {80, 40};
  rt->anchoredPosition = {-60, -30};
  json r = Run(R"({"cmd":"get","name":"cornerBtn","prop":"rect"})");
  ASSERT_TRUE(r["ok"]) << r.dump();
  const float w = static_cast<float>(Screen::width());
  // The offset places the button's centre 60 left of and 30 below the corner. Half its size, 40 by
  // 20, gives a left edge at w - 60 - 40 = w - 100 and a top edge at 30 - 20 = 10.
  EXPECT_EQ(r["value"], json::array({w - 100, 10, 80, 40}));
  EXPECT_FALSE(Run(R"({"cmd":"get","name":"probe","prop":"rect"})")["ok"]) << "not a widget";
  EXPECT_EQ(Run(R"({"cmd":"mouse","x":1,"y":1})")["error"], "device events need the window");
}
