// The real game in its window with device events put into the window's own
// event queue (mouse, keys): the head-up display's buttons take clicks without
// firing, Escape stops time behind the quit dialog and the mouse answers it,
// and the captured mouse fires.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/launch/game_start.h"
#include "app/window/window_loop.h"
#include "game/combat/combat_feedback.h"
#include "game/level/tovo_player_inventory.h"
#include "game/settings/settings.h"
#include "platform/engine/app/input.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/io/image.h"
#include "platform/engine/io/prefs.h"
#include "platform/fps/inventory.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_handler.h"
#include "support/offscreen_video.h"
#include "support/test_folder.h"

using namespace bb;
using nlohmann::json;

namespace {

class WindowControls : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come before Play opens a window, because SDL settles on its video driver when video
    // is initialised.
    bbtest::UseOffscreenVideoWithoutDisplay();
    dir_ = bbtest::FreshTestFolder("bb_window_controls_");
  }
  void TearDown() override {
    // The stores are closed before remove_all, so they no longer hold files open in the folder
    // being deleted.
    SaveGame::Close();
    PlayerPrefs::Close();
    Settings::Reset();
    // The time scale is static and outlives the World, so a run that ended behind a dialog would
    // otherwise leave 0 for the next test in the process.
    Time::timeScale = 1;
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const char* name) const { return (dir_ / name).string(); }

  // Runs "MazeWall" in the window with these drive lines; the answers, one per line. Empty when
  // no window could be opened (the test then skips).
  std::vector<json> Play(const std::vector<json>& lines, const std::function<void()>& beforeRun = {}) {
    // The unnamed stream is destroyed at the end of this statement, so the file is complete before
    // PrepareGame is given its path. The loopback address keeps the run off any real time server,
    // and the fixed language keeps it independent of the machine.
    std::ofstream(Path("settings.json")) << R"({"timeServerUrl":"http://127.0.0.1:9/","languageOverride":"en_US"})";
    {
      // The inner block closes the stream, which flushes every line to disk before the game is
      // given the file.
      std::ofstream drive(Path("drive.jsonl"));
      for (const json& l : lines) drive << l.dump() << '\n';
      // Every script ends with quit, added here so that no test has to remember it. It is not part
      // of the test's own list, so the tests ask for at least lines.size() answers, not exactly
      // that many.
      drive << R"({"cmd":"quit"})" << '\n';
    }
    CommandLine o;
    o.play = true;
    o.map = "MazeWall";
    o.seed = 5;
    o.settingsFile = Path("settings.json");
    o.dataDir = Path("data");
    o.drive = Path("drive.jsonl");
    // Ends a stuck run. The longest script here adds up to about 31 seconds of holds and waits
    // even if each "until" used its full timeout, so 90 does not cut a working run short.
    o.seconds = 90;
    World world;
    std::string first, error;
    EXPECT_TRUE(PrepareGame(o, first, error)) << error;
    // Stored before the scene is switched to, so the level starts with the privacy question
    // already answered.
    PlayerPrefs::SetInt("showPrivacy", 1);
    ConfigureStandIns(world);
    EXPECT_TRUE(world.SwitchSceneNow(first));
    // Runs after the scene switch and before the first frame of the loop, so objects the hook
    // creates join the level that is about to be played.
    if (beforeRun) beforeRun();
    ::testing::internal::CaptureStdout();
    std::optional<int> code = RunWindow(world, o);
    // The capture is ended before the result is examined, so standard output is restored on the
    // skipping path too. GoogleTest allows only one such capture at a time.
    std::string out = ::testing::internal::GetCapturedStdout();
    if (!code) {
      skipped_ = WindowError();
      return {};
    }
    std::vector<json> answers;
    std::istringstream in(out);
    // Only lines that open with a brace count as answers; other output is dropped. Parsing is told
    // not to throw, so a malformed line still takes its slot as a discarded value and the answers
    // after it keep their positions.
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] == '{') answers.push_back(json::parse(line, nullptr, false));
    return answers;
  }

  std::filesystem::path dir_;
  // Tells a missing window from a run that answered nothing, since Play returns an empty list in
  // both cases. GoogleTest builds a new fixture for each test, so it starts out empty.
  std::string skipped_;
};

// Passing a braced list through a json parameter makes it one json value before the vector is
// built. The library reads a list as an object when each element is a pair that starts with a
// string, as here.
json Cmd(json c) { return c; }

// The level after the weapon offer: two guns drawn, playing.
std::vector<json> StartPlaying() {
  // The wait on the button's state comes first because a click sent before the offer is up would
  // have nothing to press.
  return {Cmd({{"cmd", "until"}, {"name", "chooseWeaponABtn"}, {"prop", "active"}, {"equals", true}, {"timeout", 10}}),
          Cmd({{"cmd", "click"}, {"name", "chooseWeaponABtn"}}), Cmd({{"cmd", "click"}, {"name", "chooseWeaponBBtn"}}),
          Cmd({{"cmd", "click"}, {"name", "CloseChooseWeaponBtn"}}), Cmd({{"cmd", "wait"}, {"seconds", 0.5}})};
}

// The tag repeats the field's name for anyone reading the output; the tests themselves find the
// answer by its position.
json Field(const char* field) {
  return {{"cmd", "field"}, {"component", "PlayerEventHandler"}, {"field", field}, {"tag", field}};
}

// The whole script runs before anything is checked, so the expectations compare readings taken at
// different moments of one run. The shot count after the opening burst is the baseline: clicks on
// buttons must leave it alone, and the one click on the playing view at the end must raise it by
// exactly one.
TEST_F(WindowControls, HudButtonsTakeClicksAndNeverFireEscapeStopsTimeBehindTheQuitDialog) {
  std::vector<json> lines = StartPlaying();
  // StartPlaying fills indexes 0 to 4, so the first command added here gets 5: the size is 6 after
  // the push, less one.
  auto add = [&](json c) {
    lines.push_back(std::move(c));
    return lines.size() - 1;  // where its answer comes
  };
  add({{"cmd", "hold"}, {"input", "fire"}, {"seconds", 0.4}});  // a few rounds out of the magazine
  // Lets the burst finish before the baseline is read, or a late round would look like one fired
  // by a button.
  add({{"cmd", "wait"}, {"seconds", 0.4}});
  size_t shotsBefore = add(Field("shotsFired"));
  size_t gunBefore = add(Field("currentWeaponIndex"));
  add({{"cmd", "press"}, {"key", "Alt"}, {"action", "down"}});  // the pointer is freed for the buttons
  add({{"cmd", "mouse"}, {"name", "reloadBtn"}});
  add({{"cmd", "wait"}, {"seconds", 3}});
  size_t shotsAfterReload = add(Field("shotsFired"));  // no reserve yet: the reload is refused, and no shot
  add({{"cmd", "mouse"}, {"name", "nextWeaponBtn"}});
  add({{"cmd", "wait"}, {"seconds", 0.5}});
  size_t gunAfter = add(Field("currentWeaponIndex"));
  add({{"cmd", "mouse"}, {"name", "pauseBtn"}});
  add({{"cmd", "wait"}, {"seconds", 0.6}});
  // Alt stays down across the three clicks above. The later clicks on the dialog and the pause
  // panel are made without it, so they also show that the mouse reaches those panels unaided.
  add({{"cmd", "press"}, {"key", "Alt"}, {"action", "up"}});
  size_t paused = add({{"cmd", "get"}, {"name", "pauseUI"}, {"prop", "active"}});
  size_t shotsAfterButtons = add(Field("shotsFired"));
  size_t timeAtPause = add({{"cmd", "time"}});
  add({{"cmd", "press"}, {"key", "Escape"}});
  size_t dialogUp = add({{"cmd", "get"}, {"name", "QuitGameUI"}, {"prop", "active"}});
  add({{"cmd", "mouse"}, {"name", "noBtn"}});
  size_t dialogAfterNo = add({{"cmd", "get"}, {"name", "QuitGameUI"}, {"prop", "active"}});
  size_t pausedAfterNo = add({{"cmd", "get"}, {"name", "pauseUI"}, {"prop", "active"}});
  // Compared for equality with the reading taken before the dialog opened, so time must stand
  // still through its opening, the click on No and the return to the pause panel.
  size_t timeAfterNo = add({{"cmd", "time"}});
  add({{"cmd", "mouse"}, {"name", "pauseResumeBtn"}});
  add({{"cmd", "wait"}, {"seconds", 0.5}});
  add({{"cmd", "press"}, {"key", "Escape"}});  // over the running game this time
  size_t timeAtDialog = add({{"cmd", "time"}});
  add({{"cmd", "wait"}, {"seconds", 0.5}});
  size_t timeBehindDialog = add({{"cmd", "time"}});
  add({{"cmd", "press"}, {"key", "Escape"}});  // asked again: back to the game
  size_t dialogAfterEscape = add({{"cmd", "get"}, {"name", "QuitGameUI"}, {"prop", "active"}});
  size_t timeScaleAfterEscape = add({{"cmd", "time"}});
  add({{"cmd", "wait"}, {"seconds", 0.5}});
  // Aimed at a position and not at a named button, with Alt up, so the click goes to the game.
  add({{"cmd", "mouse"}, {"x", 640}, {"y", 360}});  // the captured mouse fires
  add({{"cmd", "wait"}, {"seconds", 0.2}});
  size_t shotsAfterClick = add(Field("shotsFired"));

  std::vector<json> a = Play(lines);
  if (!skipped_.empty()) GTEST_SKIP() << "no window: " << skipped_;
  // Must hold before any index is used, or a[i] could run past the end of the answers.
  ASSERT_GE(a.size(), lines.size()) << "every command answered";
  for (size_t i = 0; i < lines.size(); ++i)
    ASSERT_TRUE(a[i].value("ok", false)) << lines[i].dump() << " -> " << a[i].dump();
  auto value = [&](size_t i) { return a[i]["value"]; };
  int shots = value(shotsBefore).get<int>();
  // Without this, a gun that never fires would pass the checks below that the count did not
  // change.
  ASSERT_GT(shots, 0) << "the held trigger fired";
  EXPECT_EQ(value(shotsAfterReload).get<int>(), shots) << "a click on Reload fired the gun";
  EXPECT_NE(value(gunAfter), value(gunBefore)) << "the next-gun button drew another gun";
  EXPECT_EQ(value(paused), true) << "the pause button paused";
  EXPECT_EQ(value(shotsAfterButtons).get<int>(), shots) << "a click on a button fired the gun";
  EXPECT_EQ(value(dialogUp), true) << "Escape opens the quit dialog";
  EXPECT_EQ(value(dialogAfterNo), false) << "a click on No closes it";
  EXPECT_EQ(value(pausedAfterNo), true) << "back to the pause panel";
  EXPECT_EQ(a[timeAfterNo]["time"], a[timeAtPause]["time"]) << "game time ran behind the dialog";
  EXPECT_EQ(a[timeAtDialog]["timeScale"], 0);
  EXPECT_EQ(a[timeBehindDialog]["time"], a[timeAtDialog]["time"]) << "game time ran behind the dialog over the game";
  EXPECT_EQ(value(dialogAfterEscape), false);
  EXPECT_EQ(a[timeScaleAfterEscape]["timeScale"], 1) << "the game runs again as it was";
  // An exact count also covers the clicks on No and Resume since the last reading: a shot from
  // either would make the difference more than one.
  EXPECT_EQ(value(shotsAfterClick).get<int>(), shots + 1) << "a click while playing fires once";
}

// Stands in for a sniper gun found in the level: F8 gives the M95 with ammunition and draws it.
struct SniperGunOnF8 : Component {
  void Update() override {
    if (!Input::GetKeyDown(KeyCode::F8)) return;
    auto* pickUps = FindObjectOfType<Tovo_PlayerInventory>();
    auto* inventory = FindObjectOfType<Inventory>();
    auto* handler = FindObjectOfType<WeaponHandler>();
    // With one of these absent the key does nothing, and the script then fails on its wait for the
    // zoom button.
    if (!pickUps || !inventory || !handler) return;
    UnitBankTypePtr gun = *pickUps->GunField(Weapons::M95);
    inventory->TryGiveUnitBank(gun, 5, static_cast<int>(Weapons::M95));
    const auto& all = handler->weapons();
    // SetWeapon is given the list position plus one, so a match at index 2 calls SetWeapon(3).
    // Entries may be null and are passed over.
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] && all[i]->itemType == gun) handler->SetWeapon(static_cast<int>(i) + 1);
  }
};

// "+ Ammo" (shown once the magazine runs dry) and the sniper's zoom take clicks like the other
// buttons: each opens what its finger tap opens, and no click fires.
TEST_F(WindowControls, AmmoAndZoomButtonsTakeClicksAndNeverFire) {
  // Two baselines are needed: one with the magazine dry, for the clicks around the ammunition
  // offer, and a new one once the sniper gun is drawn, for the clicks around the zoom view.
  std::vector<json> lines = StartPlaying();
  auto add = [&](json c) {
    lines.push_back(std::move(c));
    return lines.size() - 1;
  };
  add({{"cmd", "hold"}, {"input", "fire"}, {"seconds", 5}});    // the magazine runs dry
  add({{"cmd", "hold"}, {"input", "fire"}, {"seconds", 0.5}});  // and the trigger clicks on empty
  add({{"cmd", "until"}, {"name", "addBulletBtn"}, {"prop", "active"}, {"equals", true}, {"timeout", 5}});
  size_t shotsDry = add(Field("shotsFired"));
  add({{"cmd", "press"}, {"key", "Alt"}, {"action", "down"}});
  add({{"cmd", "mouse"}, {"name", "addBulletBtn"}});
  add({{"cmd", "until"}, {"name", "chooseBulletRoot"}, {"prop", "active"}, {"equals", true}, {"timeout", 3}});
  // Read while the offer is still up; after the close button is clicked the time scale would say
  // nothing about the offer.
  size_t offerTime = add({{"cmd", "time"}});
  size_t shotsAfterAmmo = add(Field("shotsFired"));
  add({{"cmd", "mouse"}, {"name", "CloseChooseWeaponBtn"}});
  add({{"cmd", "wait"}, {"seconds", 0.5}});
  size_t offerAfterClose = add({{"cmd", "get"}, {"name", "chooseWeaponUI"}, {"prop", "active"}});
  add({{"cmd", "key"}, {"key", "F8"}});
  add({{"cmd", "until"}, {"name", "zoomBtn"}, {"prop", "active"}, {"equals", true}, {"timeout", 3}});
  size_t shotsBeforeZoom = add(Field("shotsFired"));
  add({{"cmd", "mouse"}, {"name", "zoomBtn"}});
  add({{"cmd", "until"}, {"name", "zoomUI"}, {"prop", "active"}, {"equals", true}, {"timeout", 3}});
  size_t shotsInZoom = add(Field("shotsFired"));
  add({{"cmd", "mouse"}, {"name", "quitZoomBtn"}});
  add({{"cmd", "wait"}, {"seconds", 0.5}});
  size_t zoomAfterQuit = add({{"cmd", "get"}, {"name", "zoomUI"}, {"prop", "active"}});
  size_t shotsAfterZoom = add(Field("shotsFired"));
  add({{"cmd", "press"}, {"key", "Alt"}, {"action", "up"}});

  std::vector<json> a = Play(lines, [] { GameObject::Create("sniperProbe")->AddComponent<SniperGunOnF8>(); });
  if (!skipped_.empty()) GTEST_SKIP() << "no window: " << skipped_;
  ASSERT_GE(a.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i)
    ASSERT_TRUE(a[i].value("ok", false)) << lines[i].dump() << " -> " << a[i].dump();
  auto value = [&](size_t i) { return a[i]["value"]; };
  EXPECT_EQ(a[offerTime]["timeScale"], 0) << "the ammunition offer stops time";
  EXPECT_EQ(value(shotsAfterAmmo), value(shotsDry)) << "a click on + Ammo fired the gun";
  EXPECT_EQ(value(offerAfterClose), false) << "the offer's close button takes the click";
  EXPECT_EQ(value(shotsInZoom), value(shotsBeforeZoom)) << "a click on Zoom fired the gun";
  EXPECT_EQ(value(zoomAfterQuit), false) << "the zoom view's back button takes the click";
  EXPECT_EQ(value(shotsAfterZoom), value(shotsBeforeZoom)) << "a click on the back button fired the gun";
}

// Stands in for a shot that kills: F9 raises the hit the combat code raises.
struct KillOnF9 : Component {
  // Raising the event directly spares the script from having to find, aim at and kill an enemy.
  // GetKeyDown reports only the frame in which the key goes down, so one press raises one hit.
  void Update() override {
    if (Input::GetKeyDown(KeyCode::F9)) CombatFeedback::PlayerHit.Raise(HitKind::Kill);
  }
};

// The two picture files are the result here and the answers are not read, so a failed capture
// shows up as a file that cannot be loaded.
TEST_F(WindowControls, CapturesShowTheCrosshairAndAKillMarker) {
  std::vector<json> lines = StartPlaying();
  lines.push_back({{"cmd", "screenshot"}, {"file", Path("plain.png")}});
  lines.push_back({{"cmd", "key"}, {"key", "F9"}});
  // No wait stands between the key and this capture, so the marker is pictured as early as
  // possible.
  lines.push_back({{"cmd", "screenshot"}, {"file", Path("marked.png")}});
  std::vector<json> a = Play(lines, [] { GameObject::Create("killProbe")->AddComponent<KillOnF9>(); });
  if (!skipped_.empty()) GTEST_SKIP() << "no window: " << skipped_;
  auto plain = ImageCodec::ReadFile(Path("plain.png"));
  auto marked = ImageCodec::ReadFile(Path("marked.png"));
  ASSERT_TRUE(plain && marked);
  // Pixels of a box around the screen's centre, in fractions of the frame's height.
  auto count = [](const Texture& t, float half, auto test) {
    // The half-width comes from the height on both axes, so the box is square whatever the frame's
    // shape. With a height of 720 and half = 0.05, r is 36 and the box is 73 by 73 pixels.
    int n = 0, cx = t.width / 2, cy = t.height / 2, r = static_cast<int>(half * t.height);
    for (int y = cy - r; y <= cy + r; ++y)
      for (int x = cx - r; x <= cx + r; ++x) {
        // Rows are stored one after another, and stepping by the channel count lets the same code
        // read pictures with or without alpha.
        const uint8_t* p = &t.pixels[(static_cast<size_t>(y) * t.width + x) * t.channels];
        n += test(p[0], p[1], p[2]);
      }
    return n;
  };
  auto white = [](int r, int g, int b) { return r > 230 && g > 230 && b > 230; };
  auto red = [](int r, int g, int b) { return r > 200 && g < 90 && b < 90; };
  EXPECT_GT(count(*plain, 0.05f, white), 20) << "no crosshair at the centre";
  // The plain capture's red pixels are subtracted, so red that already belongs to the scene does
  // not pass for a marker.
  EXPECT_GT(count(*marked, 0.04f, red), count(*plain, 0.04f, red) + 20) << "no kill marker round the crosshair";
}

// A gamepad only, then fingers only: the same player commands and buttons as mouse and keys.
TEST_F(WindowControls, GamepadAndFingersReachTheSamePlayerCommands) {
  std::vector<json> lines = StartPlaying();
  auto add = [&](json c) {
    lines.push_back(std::move(c));
    return lines.size() - 1;
  };
  add({{"cmd", "pad"}, {"connect", true}});
  add({{"cmd", "pad"}, {"axis", "righttrigger"}, {"value", 1}});
  add({{"cmd", "wait"}, {"seconds", 0.4}});
  // An axis keeps its last value, so the trigger has to be set back to 0 or the gun would go on
  // firing through the readings that follow.
  add({{"cmd", "pad"}, {"axis", "righttrigger"}, {"value", 0}});
  size_t padShots = add(Field("shotsFired"));
  size_t gunBefore = add(Field("currentWeaponIndex"));
  add({{"cmd", "pad"}, {"button", "y"}});
  add({{"cmd", "wait"}, {"seconds", 0.3}});
  size_t gunAfterPad = add(Field("currentWeaponIndex"));
  size_t before = add({{"cmd", "get"}, {"name", "Player"}, {"prop", "position"}});
  add({{"cmd", "pad"}, {"axis", "lefty"}, {"value", -1}});  // the stick pushed forward
  add({{"cmd", "wait"}, {"seconds", 0.5}});
  add({{"cmd", "pad"}, {"axis", "lefty"}, {"value", 0}});
  size_t afterPadWalk = add({{"cmd", "get"}, {"name", "Player"}, {"prop", "position"}});
  add({{"cmd", "pad"}, {"button", "start"}});
  add({{"cmd", "wait"}, {"seconds", 0.6}});
  size_t padPaused = add({{"cmd", "get"}, {"name", "pauseUI"}, {"prop", "active"}});
  add({{"cmd", "pad"}, {"button", "start"}});
  add({{"cmd", "wait"}, {"seconds", 0.3}});
  size_t padResumed = add({{"cmd", "get"}, {"name", "pauseUI"}, {"prop", "active"}});
  add({{"cmd", "pad"}, {"connect", false}});  // unplugged: nothing stays held

  // Fingers: the right half fires while held, a tap presses a button, the left half walks.
  add({{"cmd", "wait"}, {"seconds", 0.5}});
  size_t shotsBeforeTouch = add(Field("shotsFired"));
  // The id ties the later "up" to this finger; each gesture in the script uses its own.
  add({{"cmd", "finger"}, {"action", "down"}, {"x", 1000}, {"y", 300}, {"id", 1}});
  add({{"cmd", "wait"}, {"seconds", 0.4}});
  add({{"cmd", "finger"}, {"action", "up"}, {"x", 1000}, {"y", 300}, {"id", 1}});
  size_t shotsAfterTouch = add(Field("shotsFired"));
  size_t gunBeforeTap = add(Field("currentWeaponIndex"));
  add({{"cmd", "finger"}, {"action", "tap"}, {"name", "nextWeaponBtn"}, {"id", 2}});
  add({{"cmd", "wait"}, {"seconds", 0.3}});
  size_t gunAfterTap = add(Field("currentWeaponIndex"));
  size_t shotsAfterTap = add(Field("shotsFired"));
  size_t beforeTouchWalk = add({{"cmd", "get"}, {"name", "Player"}, {"prop", "position"}});
  add({{"cmd", "finger"}, {"action", "down"}, {"x", 200}, {"y", 450}, {"id", 3}});
  // The finger goes down first and then moves 100 up the screen, since walking comes from the drag
  // away from the starting point. It stays there for the wait, then lifts.
  add({{"cmd", "finger"}, {"action", "move"}, {"x", 200}, {"y", 350}, {"id", 3}});
  add({{"cmd", "wait"}, {"seconds", 0.5}});
  add({{"cmd", "finger"}, {"action", "up"}, {"x", 200}, {"y", 350}, {"id", 3}});
  size_t afterTouchWalk = add({{"cmd", "get"}, {"name", "Player"}, {"prop", "position"}});

  std::vector<json> a = Play(lines);
  if (!skipped_.empty()) GTEST_SKIP() << "no window: " << skipped_;
  ASSERT_GE(a.size(), lines.size());
  for (size_t i = 0; i < lines.size(); ++i)
    ASSERT_TRUE(a[i].value("ok", false)) << lines[i].dump() << " -> " << a[i].dump();
  auto value = [&](size_t i) { return a[i]["value"]; };
  // Distance over the ground, from x and z only, so a change in height does not count as walking.
  // From (1, 0, 2) to (4, 9, 6) it gives hypot(3, 4) = 5.
  auto moved = [&](size_t from, size_t to) {
    json p = value(from), q = value(to);
    return std::hypot(p[0].get<double>() - q[0].get<double>(), p[2].get<double>() - q[2].get<double>());
  };
  EXPECT_GT(value(padShots).get<int>(), 0) << "the right trigger fires";
  EXPECT_NE(value(gunAfterPad), value(gunBefore)) << "Y draws the next gun";
  EXPECT_GT(moved(before, afterPadWalk), 0.5) << "the left stick walks";
  EXPECT_EQ(value(padPaused), true) << "Start pauses through the pause button";
  EXPECT_EQ(value(padResumed), false) << "and Start again resumes";
  EXPECT_GT(value(shotsAfterTouch).get<int>(), value(shotsBeforeTouch).get<int>()) << "holding the right half fires";
  EXPECT_NE(value(gunAfterTap), value(gunBeforeTap)) << "a tap presses the button";
  // The baseline is the count after the held finger was lifted, so the shots it fired are already
  // included.
  EXPECT_EQ(value(shotsAfterTap), value(shotsAfterTouch)) << "the tap on a button fired no shot";
  EXPECT_GT(moved(beforeTouchWalk, afterTouchWalk), 0.5) << "a drag on the left half walks";
}

}  // namespace
