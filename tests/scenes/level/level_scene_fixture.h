#pragma once
// The real level scenes, headless: stores and preferences fresh for each test,
// and the player's moves a person makes in them (take the offered guns, stand
// where a skeleton is in sight, aim and hold the trigger).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/ads/pell_events.h"
#include "game/combat/new_enemy.h"
#include "game/level/tovo_game_ui.h"
#include "game/settings/settings.h"
#include "game/state/state_flow.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/ui_lookup.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_event_handler.h"
#include "platform/fps/player_input.h"
#include "scenes/level/level_scenes.h"
#include "support/test_folder.h"
#include "support/test_world.h"

namespace levelscene {
using namespace bb;

class LevelSceneTest : public ::testing::Test {
 public:
  void SetUp() override {
    dir_ = bbtest::FreshTestFolder("bb_level_scene_");
    Settings::Reset();
    PlayerPrefs::Open((dir_ / "prefs.sqlite").string());
    PlayerPrefs::DeleteAll();
    PellSDK::PellEvents::ResetForNewRun();
    ResetStoresToProcessStart();
    Time::timeScale = 1;
    RegisterLevelScenes();
  }
  void TearDown() override {
    Time::timeScale = 1;
    PlayerPrefs::Close();
    Settings::Reset();
    std::filesystem::remove_all(dir_);
  }

  // Skeletons that are still standing.
  std::vector<NewEnemy*> LiveSkeletons() {
    std::vector<NewEnemy*> live;
    for (NewEnemy* e : FindObjectsOfType<NewEnemy>())
      if (!e->isDie && e->gameObject()->activeInHierarchy()) live.push_back(e);
    return live;
  }
  static GameObject* Shown(const char* name) { return UI::FindByName(name); }
  static std::string Text(const char* name) {
    GameObject* go = UI::FindByName(name, true);
    auto* t = go ? go->GetComponent<bb::Text>() : nullptr;
    return t ? t->text : "<no " + std::string(name) + ">";
  }
  PlayerController* player() { return FindObjectOfType<PlayerController>(); }
  PlayerEventHandler* events() { return FindObjectOfType<PlayerEventHandler>(); }

  // Waits up to `seconds` for the weapon offer, takes slots A and B (free) and closes it.
  void TakeTwoFreeGuns(float seconds = 2) {
    ASSERT_TRUE(tw.StepUntil([] { return UI::FindByName("chooseWeaponUI") != nullptr; }, seconds));
    ASSERT_EQ(UI::Click(UI::FindByName("chooseWeaponABtn")), "");
    ASSERT_EQ(UI::Click(UI::FindByName("chooseWeaponBBtn")), "");
    ASSERT_EQ(UI::Click(UI::FindByName("CloseChooseWeaponBtn")), "");
  }

  // Puts the player a few metres from `target` on open floor with a clear line
  // to its chest, facing it. False when no such spot is found around it.
  bool StandInSightOf(NewEnemy& target) {
    PlayerController* p = player();
    if (!p) return false;
    const Vector3 chest = Chest(target);
    const int eyeMask = LayerMask::GetMask({"Default", "Map", "Ragdoll"});
    for (float distance : {4.0f, 6.0f, 3.0f, 8.0f}) {
      for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 8.0f;
        const Vector3 spot = chest + Vector3(std::cos(a), 0, std::sin(a)) * distance;
        RaycastHit ground;
        // Floors stand at 0; a wall's top is far higher.
        if (!Physics::Raycast(spot + Vector3(0, 10, 0), Vector3::down(), ground, 20, LayerMask::GetMask({"Default"})) ||
            std::fabs(ground.point.y) > 0.1f)
          continue;
        const Vector3 feet = ground.point;
        const Vector3 eye = feet + Vector3(0, 1.6f, 0);
        RaycastHit seen;
        if (!Physics::Linecast(eye, chest, seen, eyeMask) || !seen.collider ||
            seen.collider->gameObject()->layer != LayerMask::NameToLayer("Ragdoll"))
          continue;
        // Room for the player's capsule all round.
        bool roomy = true;
        for (int j = 0; j < 4 && roomy; ++j) {
          const float b = static_cast<float>(j) * 3.14159265f / 2.0f;
          roomy = !Physics::Raycast(feet + Vector3(0, 1, 0), Vector3(std::cos(b), 0, std::sin(b)), seen, 0.6f,
                                    LayerMask::GetMask({"Default"}));
        }
        if (!roomy) continue;
        p->Teleport(feet + Vector3(0, 0.95f, 0));
        p->LookAt(chest);
        return true;
      }
    }
    return false;
  }
  static Vector3 Chest(NewEnemy& e) {
    if (Transform* spine = FindDeep(e.transform()->parent() ? e.transform()->parent() : e.transform(), "Spine"))
      return spine->position();
    return e.transform()->position() + Vector3(0, 1.2f, 0);
  }
  static Transform* FindDeep(Transform* t, const std::string& name) {
    if (!t) return nullptr;
    for (Transform* c : t->children()) {
      if (c->gameObject()->layer == LayerMask::NameToLayer("Ragdoll") && c->gameObject()->name == name) return c;
      if (Transform* f = FindDeep(c, name)) return f;
    }
    return nullptr;
  }

  // Holds the trigger on `target`, keeping the view on its chest, until `done`
  // or `seconds` of play pass.
  template <class F>
  bool FireAt(NewEnemy& target, F&& done, float seconds) {
    PlayerInput* in = FindObjectOfType<PlayerInput>();
    if (!in) return false;
    Ref<NewEnemy> keep(&target);
    in->held.fire = true;
    const bool ok = tw.StepUntil(
        [&] {
          if (done()) return true;
          if (keep && !keep->isDie) player()->LookAt(Chest(*keep));
          return false;
        },
        seconds);
    in->held.fire = false;
    return ok;
  }

  TestWorld tw;
  std::filesystem::path dir_;
};

}  // namespace levelscene
