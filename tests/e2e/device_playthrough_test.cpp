// The real game in its window played with a gamepad only, as a player would: SDL's virtual
// gamepad (its buttons and axes come back through SDL's own game-controller mapping) moves the
// focus and presses the buttons from the consent panel to the gun offer, then walks, turns and
// fires until Maze Wall's first level is cleared. The drive mode is read as the screen is read;
// `teleport` stands in for walking the maze to the skeleton.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "game_process.h"
#include "support/test_folder.h"

using bbtest::GameProcess;
using nlohmann::json;

namespace {

class PadPlayer {
 public:
  explicit PadPlayer(GameProcess& g) : g_(g) {}

  json Ask(const json& c, double seconds = 60) {
    auto a = g_.Ask(c.dump(), seconds);
    return a ? *a : json{{"ok", false}, {"error", "no answer"}};
  }
  json Value(const json& c) { return Ask(c).value("value", json()); }
  bool Until(const char* name, double timeout) {
    return Ask({{"cmd", "until"}, {"name", name}, {"prop", "active"}, {"equals", true}, {"timeout", timeout}},
               timeout + 30)
        .value("ok", false);
  }
  bool Active(const char* name) { return Value({{"cmd", "get"}, {"name", name}, {"prop", "active"}}) == true; }
  void Button(const char* b) { Ask({{"cmd", "pad"}, {"button", b}}); }
  void Axis(const char* a, double v) { Ask({{"cmd", "pad"}, {"axis", a}, {"value", v}}); }
  void Wait(double s) { Ask({{"cmd", "wait"}, {"seconds", s}}); }

  // Walks the focus with the D-pad to the button and presses A on it.
  bool Press(const std::string& name) {
    for (int step = 0; step < 16; ++step) {
      json focused = Value({{"cmd", "focused"}});
      if (focused == name) {
        Button("a");
        return true;
      }
      if (!focused.is_string() || focused.get<std::string>().empty()) {
        Button("a");  // the first A chooses a button
        continue;
      }
      json here = Value({{"cmd", "get"}, {"name", focused}, {"prop", "rect"}});
      json there = Value({{"cmd", "get"}, {"name", name}, {"prop", "rect"}});
      if (!here.is_array() || !there.is_array()) return false;
      double dx =
          there[0].get<double>() + there[2].get<double>() / 2 - here[0].get<double>() - here[2].get<double>() / 2;
      double dy =
          there[1].get<double>() + there[3].get<double>() / 2 - here[1].get<double>() - here[3].get<double>() / 2;
      if (std::fabs(dx) >= std::fabs(dy))
        Button(dx > 0 ? "dpright" : "dpleft");
      else
        Button(dy > 0 ? "dpdown" : "dpup");
    }
    return false;
  }

 private:
  GameProcess& g_;
};

double Yaw(const json& v) { return std::atan2(v[0].get<double>(), v[2].get<double>()) * 180 / M_PI; }
double Pitch(const json& v) { return std::asin(std::clamp(v[1].get<double>(), -1.0, 1.0)) * 180 / M_PI; }

TEST(DevicePlaythrough, AGamepadAloneTakesThePlayerFromConsentToTheFirstLevelCleared) {
  auto dir = bbtest::FreshTestFolder("bb_pad_playthrough_");
  std::ofstream(dir / "settings.json") << R"({"timeServerUrl":"http://127.0.0.1:9/","languageOverride":"en_US"})";
  GameProcess game({"--data-dir", (dir / "data").string(), "--settings", (dir / "settings.json").string(), "--seed",
                    "5", "--window", "1280x720"},
                   true);
  ASSERT_TRUE(game.started());
  PadPlayer p(game);
  ASSERT_TRUE(p.Until("EnterBtn", 30)) << "the consent panel";
  json attached = p.Ask({{"cmd", "pad"}, {"connect", true}, {"virtual", true}});
  if (!attached.value("ok", false)) GTEST_SKIP() << "no window or no virtual gamepad: " << attached.dump();

  ASSERT_TRUE(p.Press("EnterBtn"));
  ASSERT_TRUE(p.Until("playBtn", 15)) << "the home screen";
  p.Wait(1.5);
  ASSERT_TRUE(p.Press("playBtn"));
  ASSERT_TRUE(p.Until("part1Level1Btn", 15)) << "the map choice";
  p.Wait(1);
  ASSERT_TRUE(p.Press("part1Level1Btn"));
  ASSERT_TRUE(p.Until("chooseWeaponABtn", 60)) << "the gun offer";
  p.Wait(0.5);
  for (const char* slot : {"chooseWeaponABtn", "chooseWeaponBBtn"}) {
    ASSERT_TRUE(p.Press(slot)) << slot;
    p.Wait(0.8);
  }
  ASSERT_TRUE(p.Until("CloseChooseWeaponBtn", 10));
  ASSERT_TRUE(p.Press("CloseChooseWeaponBtn"));
  p.Wait(1.5);
  ASSERT_FALSE(p.Active("chooseWeaponUI")) << "the offer closed";

  json before = p.Value({{"cmd", "get"}, {"name", "Player"}, {"prop", "position"}});
  p.Axis("lefty", -1);
  p.Wait(0.6);
  p.Axis("lefty", 0);
  json after = p.Value({{"cmd", "get"}, {"name", "Player"}, {"prop", "position"}});
  ASSERT_TRUE(before.is_array() && after.is_array());
  EXPECT_GT(
      std::hypot(after[0].get<double>() - before[0].get<double>(), after[2].get<double>() - before[2].get<double>()),
      0.3)
      << "the left stick walks";

  // Turn to the skeleton with the right stick and fire with the right trigger until the level is
  // cleared; the limit only keeps a broken run from hanging.
  int bursts = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(4);
  while (std::chrono::steady_clock::now() < limit && !p.Active("passLevelUI") && !p.Active("levelCompleteUI")) {
    ASSERT_FALSE(p.Active("gameOverUI") || p.Active("continueUI")) << "the player died";
    if (p.Active("addHealthUI")) {  // hurt: the free health, with the pad like everything else
      ASSERT_TRUE(p.Press("freeAddHealthBtn"));
      p.Wait(0.5);
      continue;
    }
    json target = p.Value({{"cmd", "get"}, {"name", "skeletonTemplate"}, {"prop", "center"}});
    json me = p.Value({{"cmd", "get"}, {"name", "camera"}, {"prop", "position"}});
    json look = p.Value({{"cmd", "get"}, {"name", "camera"}, {"prop", "forward"}});
    if (!target.is_array() || !me.is_array() || !look.is_array()) {
      p.Wait(0.5);
      continue;
    }
    double d[3] = {target[0].get<double>() - me[0].get<double>(), target[1].get<double>() + 0.2 - me[1].get<double>(),
                   target[2].get<double>() - me[2].get<double>()};
    double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    if (n > 9) {
      p.Ask({{"cmd", "teleport"}, {"near", "skeletonTemplate"}, {"distance", 5}});
      p.Wait(0.3);
      continue;
    }
    json want = json::array({d[0] / n, d[1] / n, d[2] / n});
    double yawOff = std::remainder(Yaw(want) - Yaw(look), 360.0), pitchOff = Pitch(want) - Pitch(look);
    if (std::fabs(yawOff) > 3 || std::fabs(pitchOff) > 4) {
      // The stick held for as long as the turn takes at half speed (the default 120 degrees a second).
      double seconds = std::clamp(std::max(std::fabs(yawOff), std::fabs(pitchOff)) / 60.0, 0.02, 0.5);
      p.Axis("rightx", yawOff > 3 ? 0.5 : yawOff < -3 ? -0.5 : 0);
      p.Axis("righty", pitchOff > 4 ? -0.5 : pitchOff < -4 ? 0.5 : 0);
      p.Wait(seconds);
      p.Axis("rightx", 0);
      p.Axis("righty", 0);
      continue;
    }
    // Aimed: a short burst, then the other gun when the magazine is out.
    p.Axis("righttrigger", 1);
    p.Wait(0.3);
    p.Axis("righttrigger", 0);
    if (p.Value({{"cmd", "field"}, {"component", "PlayerEventHandler"}, {"field", "currentWeaponClipCount"}}) == 0)
      p.Button("y");
    ++bursts;
  }
  EXPECT_GT(bursts, 0) << "the right trigger fired";
  EXPECT_TRUE(p.Until("passLevelUI", 20) || p.Active("levelCompleteUI")) << "the level was cleared";
  game.Send(R"({"cmd":"quit"})");
  game.Wait(20);
  std::filesystem::remove_all(dir);
}

}  // namespace
