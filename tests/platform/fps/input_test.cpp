/*
 * Checks how touch areas, keyboard and mouse all end up in the one FpsInputState that
 * PlayerInput's Read returns. Tests inject input, step the world so that the components can
 * process it, and only then read the result; that order matters throughout. Pausing, disallowed
 * gameplay input and switched-off areas act as gates on the result. FpsInputTest adds the two
 * touch areas, while the keyboard tests use the plain fixture without them.
 */
#include "platform/engine/app/input.h"

#include "fps_fixture.h"
#include "platform/fps/key_bindings.h"

using namespace fpstest;

namespace {

class FpsInputTest : public FpsTest {
 public:
  void SetUp() override {
    // The base SetUp must come first, since it creates the input that both areas point to.
    FpsTest::SetUp();
    moveArea = tw.Make("MoveCollider")->AddComponent<TouchArea>();
    moveArea->target = input;
    shootArea = tw.Make("ShootCollider")->AddComponent<TouchArea>();
    shootArea->kind = TouchArea::Kind::Shoot;
    shootArea->target = input;
    // The link runs both ways: an area knows the input it feeds, and the input knows the areas
    // that gate it.
    input->moveArea = moveArea;
    input->shootArea = shootArea;
    // Walking and firing are held from the start, so a closed gate shows as a missing move or
    // shot.
    input->held.move = {0, 1};
    input->held.fire = true;
  }
  // Each call steps a frame before reading, so a press that lasts one frame is seen by one call
  // only.
  FpsInputState Frame() {
    tw.StepFrames(1);
    return input->Read();
  }
  TouchArea* moveArea = nullptr;
  TouchArea* shootArea = nullptr;
};

TEST_F(FpsInputTest, MoveAndShootAreasGate) {
  struct Case {
    const char* what;
    std::function<void(FpsInputTest&)> change;
    bool moves, fires;
  };
  std::vector<Case> cases = {
      {"both on", [](FpsInputTest&) {}, true, true},
      {"move area object off", [](FpsInputTest& t) { t.moveArea->gameObject()->SetActive(false); }, false, true},
      {"shoot area component off", [](FpsInputTest& t) { t.shootArea->SetEnabled(false); }, true, false},
      {"both off",
       [](FpsInputTest& t) {
         t.moveArea->SetEnabled(false);
         t.shootArea->gameObject()->SetActive(false);
       },
       false, false},
      {"paused", [](FpsInputTest&) { Gameplay::isPaused = true; }, false, false},
      {"gameplay input not allowed", [](FpsInputTest& t) { t.events->SetAllowGameplayInput(false); }, false, false},
  };
  for (auto& c : cases) {
    // The object's active flag and the component's enabled flag are separate switches, and a case
    // may turn off either, so both are restored before each change.
    moveArea->gameObject()->SetActive(true);
    moveArea->SetEnabled(true);
    shootArea->gameObject()->SetActive(true);
    shootArea->SetEnabled(true);
    Gameplay::isPaused = false;
    input->allowGameplayInput = true;
    c.change(*this);
    FpsInputState s = Frame();
    EXPECT_EQ(s.move.y != 0, c.moves) << c.what;
    EXPECT_EQ(s.fire, c.fires) << c.what;
  }
}

TEST_F(FpsInputTest, ShootAreaGateStopsTheGun) {
  inventory->TryGiveUnitBank(gunA, 30, 2);
  handler->SetWeapon(1);
  // Fire is already held by SetUp, so the area alone keeps the gun silent. Half a second covers
  // two firing intervals.
  shootArea->SetEnabled(false);
  tw.StepSeconds(0.5f);
  EXPECT_EQ(shooterA->shotsFired(), 0);
  shootArea->SetEnabled(true);
  tw.StepFrames(1);
  EXPECT_EQ(shooterA->shotsFired(), 1);
}

TEST_F(FpsInputTest, TouchDragTurnsBySensitivityWithSmoothing) {
  // Held input is cleared so that the results can come only from touch.
  input->held = {};
  auto* look = player->AddComponent<TouchLook>();
  look->rotationSensitivity = {0.2f, 0.1f};
  auto* smooth = player->AddComponent<TouchInput>();
  smooth->smoothWeight = 0;

  shootArea->PointerDown({100, 100});
  shootArea->PointerMove({150, 80});  // 50 right, 20 up
  FpsInputState s = Frame();
  // With no smoothing the whole drag counts: 50 * 0.2 = 10 across and 20 * 0.1 = 2 up. Screen y
  // grows downwards, so going from 100 to 80 is a positive look.
  EXPECT_NEAR(s.look.x, 10.0f, 1e-4f);
  EXPECT_NEAR(s.look.y, 2.0f, 1e-4f);
  EXPECT_TRUE(s.fire) << "the shoot area fires while pressed";

  smooth->smoothWeight = 0.5f;
  // The reset drops what the earlier drag left behind, which could otherwise mix into the 5
  // expected below.
  smooth->ResetSmoothing();
  shootArea->PointerMove({200, 80});
  s = Frame();
  // The drag of 50 is worth 50 * 0.2 = 10, and a weight of 0.5 lets half through. The next frame
  // has no drag and halves the 5 to 2.5.
  EXPECT_NEAR(s.look.x, 5.0f, 1e-4f) << "half of this frame's drag";
  s = Frame();
  EXPECT_NEAR(s.look.x, 2.5f, 1e-4f) << "the rest eases out";
  shootArea->PointerUp();
  EXPECT_FALSE(Frame().fire);
}

TEST_F(FpsInputTest, MoveAreaIsAVirtualStickAndInjectedPressLastsOneFrame) {
  input->held = {};
  moveArea->stickRadius = 100;
  moveArea->PointerDown({50, 500});
  moveArea->PointerMove({100, 300});
  FpsInputState s = Frame();
  // The stick moved 50 right and 200 up with a radius of 100. That gives 0.5 and 2, and the upward
  // axis is capped at 1 without shrinking the other.
  EXPECT_NEAR(s.move.x, 0.5f, 1e-4f);
  EXPECT_NEAR(s.move.y, 1.0f, 1e-4f);
  moveArea->PointerUp();
  EXPECT_EQ(Frame().move.y, 0.0f);

  FpsInputState press;
  press.reload = true;
  // Unlike held, which stays until it is changed, an injected state is used up by one frame.
  input->Inject(press);
  EXPECT_TRUE(Frame().reload);
  EXPECT_FALSE(Frame().reload);
}

}  // namespace

namespace {

TEST_F(FpsTest, KeyboardAndMouseDriveTheSameControls) {
  auto* km = player->AddComponent<KeyboardMouseInput>();
  km->mouseSensitivity = 0.5f;
  inventory->TryGiveUnitBank(gunA, 5, 2);
  inventory->TryGiveUnitBank(gunB, 5, 7);
  handler->SetWeapon(1);

  // The first pointer position is only a baseline; the next frame measures its movement from here.
  Input::InjectPointer(100, 100);
  tw.StepFrames(1);
  Input::InjectKey(KeyCode::W, true);
  Input::InjectPointer(120, 90);
  tw.StepFrames(1);
  FpsInputState s = input->Read();
  EXPECT_EQ(s.move.y, 1.0f);
  // The pointer went 20 right and 10 up, and a sensitivity of 0.5 makes that 10 and 5.
  EXPECT_NEAR(s.look.x, 10.0f, 1e-4f);
  EXPECT_NEAR(s.look.y, 5.0f, 1e-4f);

  Input::TapKey(KeyCode::Q);
  tw.StepFrames(2);
  EXPECT_EQ(events->CurrentWeaponIndex(), 2) << "Q draws the next weapon once";
  Input::InjectMouseButton(0, true);
  tw.StepFrames(1);
  EXPECT_EQ(handler->CurrentWeapon()->GetComponent<WeaponShooter>()->shotsFired(), 1);

  input->allowGameplayInput = false;
  tw.StepFrames(1);
  EXPECT_EQ(input->Read().move.y, 0.0f) << "the same gates apply to the keyboard";
  // Input is static, so a key or button left down could carry over into the next test.
  Input::InjectKey(KeyCode::W, false);
  Input::InjectMouseButton(0, false);
}

// A remapped key does the action and the old key no longer does; the key the action took is handed
// to the action that held it, and Escape stays the back key.
TEST_F(FpsTest, RemappedKeysDriveTheControls) {
  player->AddComponent<KeyboardMouseInput>();
  inventory->TryGiveUnitBank(gunA, 5, 2);
  inventory->TryGiveUnitBank(gunB, 5, 7);
  handler->SetWeapon(1);
  bb::KeyBindings::Set(bb::KeyAction::NextWeapon, KeyCode::E);
  bb::KeyBindings::Set(bb::KeyAction::Forward, KeyCode::R);  // R was reload's: reload gets W
  bb::KeyBindings::Set(bb::KeyAction::Jump, KeyCode::Escape);
  EXPECT_EQ(bb::KeyBindings::Get(bb::KeyAction::Reload), KeyCode::W);
  EXPECT_EQ(bb::KeyBindings::Get(bb::KeyAction::Jump), KeyCode::Space) << "Escape cannot be bound";

  Input::TapKey(KeyCode::Q);
  tw.StepFrames(2);
  EXPECT_EQ(events->CurrentWeaponIndex(), 1) << "Q no longer draws the next weapon";
  Input::TapKey(KeyCode::E);
  tw.StepFrames(2);
  EXPECT_EQ(events->CurrentWeaponIndex(), 2);
  Input::InjectKey(KeyCode::R, true);
  tw.StepFrames(1);
  EXPECT_EQ(input->Read().move.y, 1.0f) << "R walks forward now";
  // R is let go first, so that the walking below can come only from the arrow.
  Input::InjectKey(KeyCode::R, false);
  Input::InjectKey(KeyCode::UpArrow, true);
  tw.StepFrames(1);
  EXPECT_EQ(input->Read().move.y, 1.0f) << "the arrows walk whatever the letters do";
  Input::InjectKey(KeyCode::UpArrow, false);
  // The bindings are static as well and are put back so that other tests find the default keys.
  bb::KeyBindings::ResetAll();
  EXPECT_EQ(bb::KeyBindings::Get(bb::KeyAction::Forward), KeyCode::W);
}

TEST_F(FpsTest, InvertedMouseLooksDownWhenMovedUp) {
  auto* km = player->AddComponent<KeyboardMouseInput>();
  km->mouseSensitivity = 0.5f;
  km->invertY = true;
  Input::InjectPointer(100, 100);
  tw.StepFrames(1);
  Input::InjectPointer(100, 90);  // up the screen
  tw.StepFrames(1);
  // Ten pixels up at 0.5 would be +5; inverting turns it into -5.
  EXPECT_NEAR(input->Read().look.y, -5.0f, 1e-4f);
}

}  // namespace
