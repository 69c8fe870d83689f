// The level's controls in the real scene: the sniper's zoom view through its
// button and key (the held gun hidden, the field of view narrowed, the fire
// button shooting on the way out) and the pause key.
#include <gtest/gtest.h>

#include "game/ads/pell_events.h"
#include "game/level/tovo_game_ui.h"
#include "game/level/tovo_player_inventory.h"
#include "game/publisher/tovo_social_share.h"
#include "game/settings/settings.h"
#include "game/state/my_data.h"
#include "game/state/state_flow.h"
#include "level_scene_fixture.h"
#include "platform/engine/app/input.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/ui_lookup.h"
#include "platform/fps/gameplay.h"
#include "platform/fps/input_device.h"
#include "platform/fps/inventory.h"
#include "platform/fps/key_bindings.h"
#include "platform/fps/player_event_handler.h"
#include "platform/fps/weapon.h"
#include "platform/fps/weapon_handler.h"
#include "scenes/level/level_scenes.h"
#include "support/test_world.h"

using namespace bb;

namespace {
class PanelsSceneTest : public levelscene::LevelSceneTest {
 public:
  void SetUp() override {
    LevelSceneTest::SetUp();
    ASSERT_TRUE(tw.LoadScene("MazeWall"));
    TakeTwoFreeGuns(3);
    if (HasFatalFailure()) return;
    ui = Tovo_GameUI::Instance.get();
    ASSERT_NE(ui, nullptr);
  }

  // Gives the player the M95 with a loaded magazine and draws it.
  Weapon* DrawSniperGun() {
    auto* pickUps = FindObjectOfType<Tovo_PlayerInventory>();
    auto* inventory = FindObjectOfType<Inventory>();
    auto* handler = FindObjectOfType<WeaponHandler>();
    UnitBankTypePtr gun = *pickUps->GunField(Weapons::M95);
    EXPECT_TRUE(inventory->TryGiveUnitBank(gun, 5, static_cast<int>(Weapons::M95)));
    const auto& all = handler->weapons();
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] && all[i]->itemType == gun) {
        EXPECT_TRUE(handler->SetWeapon(static_cast<int>(i) + 1));
        return all[i].get();
      }
    ADD_FAILURE() << "no M95 under the player";
    return nullptr;
  }
  static bool Drawn(Weapon& gun) {
    for (auto* r : gun.GetComponentsInChildren<MeshRenderer>(true))
      if (!r->visible) return false;
    return true;
  }
  void Tap(KeyCode key) {
    Input::TapKey(key);
    tw.StepFrames(1);
  }

  Tovo_GameUI* ui = nullptr;
};
}  // namespace

TEST_F(PanelsSceneTest, SniperZoomHidesTheHeldGunAndItsFireButtonShootsOnTheWayOut) {
  EXPECT_EQ(UI::Click(ui->zoomBtn->gameObject()), "not active in the hierarchy") << "no sniper gun drawn yet";
  Weapon* m95 = DrawSniperGun();
  ASSERT_NE(m95, nullptr);
  tw.StepFrames(1);
  ASSERT_TRUE(MyData::isSniperGunNow_b);
  ASSERT_TRUE(ui->zoomBtn->gameObject()->activeInHierarchy());

  Tap(KeyCode::Z);
  EXPECT_TRUE(ui->zoomUI->activeSelf());
  EXPECT_FALSE(ui->gameUI->activeSelf());
  EXPECT_FLOAT_EQ(ui->myMainCamera->fieldOfView, 40);  // the zoom slider starts at 0.5
  EXPECT_FALSE(Drawn(*m95));
  ASSERT_EQ(UI::Slide(UI::FindByName("zoomSlider"), 1.0f), "");
  EXPECT_FLOAT_EQ(ui->myMainCamera->fieldOfView, 20);

  auto* events = FindObjectOfType<PlayerEventHandler>();
  const int loaded = events->CurrentWeaponAmmoCount();
  ASSERT_GT(loaded, 0);
  EXPECT_EQ(UI::Click(UI::FindByName("zoomShootBtn")), "");
  EXPECT_EQ(events->CurrentWeaponAmmoCount(), loaded - 1);
  EXPECT_FALSE(ui->zoomUI->activeSelf());
  EXPECT_TRUE(ui->gameUI->activeSelf());
  EXPECT_FLOAT_EQ(ui->myMainCamera->fieldOfView, 60);
  tw.StepFrames(1);
  EXPECT_TRUE(Drawn(*m95));
}

TEST_F(PanelsSceneTest, PauseKeyOpensThePausePanelAndResumes) {
  Tap(KeyCode::P);
  tw.StepSeconds(0.4f);
  EXPECT_TRUE(ui->pauseUI->activeSelf());
  EXPECT_EQ(Time::timeScale, 0);
  Tap(KeyCode::P);
  EXPECT_FALSE(ui->pauseUI->activeSelf());
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_TRUE(ui->gameUI->activeSelf());
}

// The camera button of the pause panel takes a picture: the preview opens with
// the capture, the game stands still behind it, the share button writes
// "Share.png" and hands it to the share sheet, and the close button goes back.
TEST_F(PanelsSceneTest, ThePauseCameraButtonTakesAPictureToPreviewAndShare) {
  auto* share = FindObjectOfType<Tovo_SocialShare>();
  ASSERT_NE(share, nullptr);
  for (const char* name : {"passScreenshotBtn", "winScreenshotBtn", "pauseScreenshotBtn"})
    EXPECT_NE(UI::FindByName(name, true), nullptr) << name;
  Tap(KeyCode::P);
  tw.StepSeconds(0.4f);
  GameObject* camera = UI::FindByName("pauseScreenshotBtn");
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(UI::Click(camera), "");
  tw.StepFrames(2);
  EXPECT_TRUE(share->shareUI->activeSelf());
  ASSERT_TRUE(share->screenshotTexture);
  EXPECT_EQ(share->screenshotImage->texture, share->screenshotTexture);
  EXPECT_TRUE(Gameplay::isPaused);
  EXPECT_FALSE(UI::FindByName("shareWatermark")) << "the watermark shows only in the picture";
  EXPECT_TRUE(camera->activeSelf()) << "back after the capture";
  std::filesystem::remove(share->ScreenshotFile());
  ASSERT_EQ(UI::Click(UI::FindByName("shareScreenshotBtn")), "");
  EXPECT_TRUE(std::filesystem::exists(share->ScreenshotFile()));
  EXPECT_FALSE(share->shareUI->activeSelf());
  EXPECT_FALSE(Gameplay::isPaused);

  // F12 takes one at any moment; the preview's close button goes back to the game.
  ASSERT_EQ(UI::Click(ui->pauseResumeBtn->gameObject()), "");
  Tap(KeyCode::F12);
  tw.StepFrames(2);
  ASSERT_TRUE(share->shareUI->activeSelf());
  ASSERT_EQ(UI::Click(UI::FindByName("closeShareBtn")), "");
  EXPECT_FALSE(share->shareUI->activeSelf());
  EXPECT_FALSE(Gameplay::isPaused);
}

// The head-up display's key hints name the key as bound, the gamepad's button after a gamepad was
// used, and nothing at all (no empty box either) while fingers play.
TEST_F(PanelsSceneTest, KeyHintsFollowTheDeviceAndTheBindingAndVanishForTouch) {
  GameObject* reload = UI::FindByName("reloadBtn");
  ASSERT_NE(reload, nullptr);
  Transform* box = reload->transform()->Find("keyHint");
  ASSERT_NE(box, nullptr);
  auto* back = box->gameObject()->GetComponent<Image>();
  auto* text = box->Find("keyHintText")->gameObject()->GetComponent<bb::Text>();
  struct Case {
    InputDevice device;
    KeyCode reloadKey;
    const char* shown;
  } cases[] = {{InputDevice::KeyboardMouse, KeyCode::R, "R"},
               {InputDevice::KeyboardMouse, KeyCode::E, "E"},
               {InputDevice::Gamepad, KeyCode::R, "X"},
               {InputDevice::Touch, KeyCode::R, ""},
               {InputDevice::KeyboardMouse, KeyCode::R, "R"}};
  for (const Case& c : cases) {
    LastInputDevice::current = c.device;
    KeyBindings::Set(KeyAction::Reload, c.reloadKey);
    tw.StepFrames(1);
    EXPECT_EQ(text->text, c.shown) << static_cast<int>(c.device);
    EXPECT_EQ(back->enabled(), *c.shown != '\0') << "the box shows only with a name in it";
  }
  LastInputDevice::current = InputDevice::KeyboardMouse;
  KeyBindings::ResetAll();
}
