// The help lines that speak of the device in use: the controls and pause keys as bound, Alt for the
// pointer, the gamepad's own buttons, and nothing for touch; the line and its box follow at once.
#include "game/level/device_hint.h"

#include <gtest/gtest.h>

#include "platform/engine/io/localization.h"
#include "platform/engine/ui/graphic.h"
#include "platform/fps/key_bindings.h"
#include "support/test_world.h"

using namespace bb;

namespace {

struct DeviceHintTest : ::testing::Test {
  void SetUp() override {
    Localization::LoadFromText(
        "Key\tEnglish\tGerman\nKey.controls\tControls\tSteuerung\nKey.pause\tPause game\tPause\n"
        "Hud.AltHint\tHold Alt: click the buttons\tAlt halten: Schaltflächen anklicken\n");
    Localization::SetLanguage("English");
  }
  void TearDown() override {
    KeyBindings::ResetAll();
    LastInputDevice::current = InputDevice::KeyboardMouse;
  }
};

TEST_F(DeviceHintTest, CaptionsNameTheBoundKeysThePadsButtonsAndNothingForTouch) {
  EXPECT_EQ(ControlsHintCaption(InputDevice::KeyboardMouse),
            "F1: Controls · P: Pause game · Hold Alt: click the buttons");
  KeyBindings::Set(KeyAction::Pause, KeyCode::O);
  EXPECT_EQ(ControlsHintCaption(InputDevice::KeyboardMouse),
            "F1: Controls · O: Pause game · Hold Alt: click the buttons")
      << "the key as bound";
  EXPECT_EQ(ControlsHintCaption(InputDevice::Gamepad), "Back: Controls · Start: Pause game");
  EXPECT_EQ(ControlsHintCaption(InputDevice::Touch), "");
  EXPECT_EQ(PointerHintCaption(InputDevice::KeyboardMouse), "Hold Alt: click the buttons");
  EXPECT_EQ(PointerHintCaption(InputDevice::Gamepad), "");
  EXPECT_EQ(PointerHintCaption(InputDevice::Touch), "");
  Localization::SetLanguage("German");
  EXPECT_EQ(PointerHintCaption(InputDevice::KeyboardMouse), "Alt halten: Schaltflächen anklicken");
}

TEST_F(DeviceHintTest, TheLineAndItsBoxFollowTheDeviceInUse) {
  TestWorld tw;
  GameObject* go = tw.Make("hint");
  auto* back = go->AddComponent<Image>();
  auto* hint = go->AddComponent<DeviceHint>();
  hint->caption = ControlsHintCaption;
  hint->text = tw.Make("text", go->transform())->AddComponent<Text>();
  hint->back = back;
  for (InputDevice d : {InputDevice::KeyboardMouse, InputDevice::Touch, InputDevice::Gamepad}) {
    LastInputDevice::current = d;
    tw.StepFrames(1);
    EXPECT_EQ(hint->text->text, ControlsHintCaption(d));
    EXPECT_EQ(back->enabled(), d != InputDevice::Touch);
  }
  // A key bound again while the device stays the same shows in the next frame.
  KeyBindings::Set(KeyAction::Pause, KeyCode::O);
  tw.StepFrames(1);
  EXPECT_EQ(hint->text->text, ControlsHintCaption(InputDevice::Gamepad));
  LastInputDevice::current = InputDevice::KeyboardMouse;
  tw.StepFrames(1);
  KeyBindings::Set(KeyAction::Controls, KeyCode::O);
  tw.StepFrames(1);
  EXPECT_EQ(hint->text->text, ControlsHintCaption(InputDevice::KeyboardMouse));
  EXPECT_NE(hint->text->text.find("O: Controls"), std::string::npos) << hint->text->text;
}

}  // namespace
