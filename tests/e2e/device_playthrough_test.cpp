// The real game in its window played with a gamepad only, as a player would: SDL's virtual
// gamepad (its buttons and axes come back through SDL's own game-controller mapping) moves the
// focus and presses the buttons from the consent panel through the home screen, the map choice
// and the gun offer into Maze Wall's first level, where it walks, turns, fires and pauses. (The
// fight to the level's end is scripts/device_playthrough: in real time it is won or lost by how
// fast the machine runs.) The drive mode is read as the screen is read.
#include <gtest/gtest.h>

#include <algorithm>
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

TEST(DevicePlaythrough, AGamepadAloneTakesThePlayerFromConsentIntoTheFirstLevelAndPlays) {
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

  json look = p.Value({{"cmd", "get"}, {"name", "camera"}, {"prop", "forward"}});
  p.Axis("rightx", 1);
  p.Wait(0.3);
  p.Axis("rightx", 0);
  json turned = p.Value({{"cmd", "get"}, {"name", "camera"}, {"prop", "forward"}});
  ASSERT_TRUE(look.is_array() && turned.is_array());
  EXPECT_GT(std::fabs(std::remainder(Yaw(turned) - Yaw(look), 360.0)), 5) << "the right stick turns";

  json shots = p.Value({{"cmd", "field"}, {"component", "PlayerEventHandler"}, {"field", "shotsFired"}});
  p.Axis("righttrigger", 1);
  p.Wait(0.4);
  p.Axis("righttrigger", 0);
  json fired = p.Value({{"cmd", "field"}, {"component", "PlayerEventHandler"}, {"field", "shotsFired"}});
  ASSERT_TRUE(shots.is_number() && fired.is_number());
  EXPECT_GT(fired.get<int>(), shots.get<int>()) << "the right trigger fires";

  p.Button("start");
  EXPECT_TRUE(p.Until("pauseUI", 10)) << "Start pauses";
  ASSERT_TRUE(p.Press("pauseResumeBtn")) << "and the pad presses Resume on the pause panel";
  p.Wait(0.5);
  EXPECT_FALSE(p.Active("pauseUI"));
  game.Send(R"({"cmd":"quit"})");
  game.Wait(20);
  std::filesystem::remove_all(dir);
}

}  // namespace
