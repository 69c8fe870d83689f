/*
 * Feeds SDL's gamepad and finger events into the engine's input state and lets a pad or the
 * keyboard work the interface by moving a focus from button to button. OnEvent handles events one
 * at a time and remembers what outlasts them: the stick's position, the trigger's state and what
 * each finger pressed. Update then runs once a frame, after the events, and turns the stick and
 * the newly pressed buttons and keys into focus steps and clicks. ReleaseAll ends the touches
 * still held.
 */
#include "app/window/pad_and_touch.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/app/gamepad.h"
#include "platform/engine/app/input.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_lookup.h"
#include "platform/fps/input_device.h"
#include "platform/fps/key_bindings.h"
#include "platform/fps/player_input.h"
#include "platform/fps/touch_area.h"

using namespace bb;

namespace {

// SDL buttons without a counterpart here, such as the guide button, give nullopt, and OnEvent then
// ignores the press altogether, the last-device change included.
std::optional<PadButton> ButtonOf(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
    default: return std::nullopt;
  }
}

std::optional<PadAxis> AxisOf(int a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return PadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return PadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
    default: return std::nullopt;
  }
}

// The binding is looked up at each tap, so a key the player has rebound is followed by the pad as
// well.
void TapBound(KeyAction a) { Input::TapKey(KeyBindings::Get(a)); }

bool SomeoneCanShoot(World& world) {
  auto* player = world.FindObjectOfType<PlayerInput>();
  return player && player->CanShoot() && Time::timeScale > 0;
}

// The buttons a press at their centre would reach now: shown, interactable, not covered.
std::vector<Button*> ReachableButtons(World& world) {
  std::vector<Button*> out;
  auto& events = world.Service<EventSystem>();
  for (Button* b : world.FindObjectsOfType<Button>()) {
    auto* rt = b->GetComponent<RectTransform>();
    // Every button returned has a RectTransform; MoveFocus relies on that and uses it without a
    // check.
    if (!rt || !b->IsInteractable()) continue;
    if (events.WidgetAt(rt->GetScreenRect().center()) == b) out.push_back(b);
  }
  return out;
}

}  // namespace

void PadAndTouch::OnEvent(const SDL_Event& e, World& world, int w, int h) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // A real pad is opened so it reports; a scripted one (no device index) only counts.
      if (e.cdevice.which >= 0 && SDL_IsGameController(e.cdevice.which)) SDL_GameControllerOpen(e.cdevice.which);
      Gamepad::SetConnected(++pads_);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      // A scripted pad's id belongs to no opened controller, so the lookup gives null and only the
      // count changes.
      if (SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which)) SDL_GameControllerClose(c);
      pads_ = pads_ > 0 ? pads_ - 1 : 0;
      Gamepad::SetConnected(pads_);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (pads_ == 0) Gamepad::SetConnected(pads_ = 1);  // a pad that was there before the window
      if (auto b = ButtonOf(e.cbutton.button)) {
        bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        Gamepad::InjectButton(*b, down);
        LastInputDevice::current = InputDevice::Gamepad;
        if (!down) break;
        // The display's buttons by their keys, so they press what a finger or a key would.
        if (*b == PadButton::Start) TapBound(KeyAction::Pause);
        if (*b == PadButton::Back) TapBound(KeyAction::Controls);
        if (*b == PadButton::LeftShoulder) TapBound(KeyAction::Ammo);
        if (*b == PadButton::B) Input::TapKey(KeyCode::Escape);
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (pads_ == 0) Gamepad::SetConnected(pads_ = 1);
      if (auto a = AxisOf(e.caxis.axis)) {
        float v = static_cast<float>(e.caxis.value) / 32767.0f;
        Gamepad::InjectAxis(*a, v);
        // Small readings from a stick near its centre still reach the game but do not switch the
        // key hints to the gamepad.
        if (std::fabs(v) > 0.3f) LastInputDevice::current = InputDevice::Gamepad;
        if (*a == PadAxis::LeftTrigger) {
          bool down = v > 0.5f;
          // Zoom is tapped on the way up through half, not while the trigger is held: readings of
          // 0.4, 0.6, 0.8, 0.4, 0.6 tap it twice, at each 0.6.
          if (down && !triggerDown_) TapBound(KeyAction::Zoom);
          triggerDown_ = down;
        }
        if (*a == PadAxis::LeftX) lastStickX_ = v;
        if (*a == PadAxis::LeftY) lastStickY_ = v;
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      LastInputDevice::current = InputDevice::Touch;
      // Finger positions arrive as fractions counted from the top. With h at 1000, a y of 0.25 is
      // 250 in px, which touch areas take, and 750 in screen, which the event system takes.
      Vector2 px{e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)};
      Vector2 screen{px.x, static_cast<float>(h) - px.y};  // the interface counts from the bottom
      long long id = static_cast<long long>(e.tfinger.fingerId);
      auto& events = world.Service<EventSystem>();
      if (e.type == SDL_FINGERDOWN) {
        // A button under the finger takes it; elsewhere the touch area there does.
        if (events.WidgetAt(screen)) {
          events.PointerDown(screen);
          fingerOnWidget_[id] = true;
          break;
        }
        for (TouchArea* area : world.FindObjectsOfType<TouchArea>())
          if (area->isOn() && area->Contains({e.tfinger.x, e.tfinger.y})) {
            area->PointerDown(px);
            // The finger stays with this area until it lifts, wherever it slides. The Ref is
            // tested before each later use, so an area that is gone is skipped.
            fingers_[id] = Ref<Component>(area);
            break;
          }
      } else if (e.type == SDL_FINGERMOTION) {
        if (fingerOnWidget_.count(id)) events.PointerMove(screen);
        if (auto it = fingers_.find(id); it != fingers_.end() && it->second)
          static_cast<TouchArea*>(it->second.get())->PointerMove(px);
      } else {
        // Erase tells whether this finger had pressed a widget, so a finger from a touch area
        // sends no PointerUp to the interface.
        if (fingerOnWidget_.erase(id)) events.PointerUp(screen);
        if (auto it = fingers_.find(id); it != fingers_.end()) {
          if (it->second) static_cast<TouchArea*>(it->second.get())->PointerUp();
          fingers_.erase(it);
        }
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN: LastInputDevice::current = InputDevice::KeyboardMouse; break;
    case SDL_MOUSEMOTION:
      // Motion that SDL derives from touches must not turn the hints back to the mouse. Nor does a
      // slight jolt: 1 across and 1 down is ignored, 2 and 1 counts.
      if (e.motion.which != SDL_TOUCH_MOUSEID && (std::abs(e.motion.xrel) + std::abs(e.motion.yrel) > 2))
        LastInputDevice::current = InputDevice::KeyboardMouse;
      break;
    default: break;
  }
}

// Expects a unit step with up as positive y. A zero direction picks the first reachable button
// when there is no usable focus, and changes nothing otherwise, since no button then lies ahead.
void PadAndTouch::MoveFocus(World& world, Vector2 dir) {
  std::vector<Button*> buttons = ReachableButtons(world);
  if (buttons.empty()) return;
  Button* current = focus_ ? dynamic_cast<Button*>(focus_.get()) : nullptr;
  Button* best = nullptr;
  // A focused button that has since been hidden, disabled or covered counts as lost, and the focus
  // starts again from the first reachable one.
  if (!current || std::find(buttons.begin(), buttons.end(), current) == buttons.end()) {
    best = buttons.front();
  } else {
    // The nearest button that lies that way, straight lines first.
    Vector2 from = current->GetComponent<RectTransform>()->GetScreenRect().center();
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : buttons) {
      if (b == current) continue;
      Vector2 d = b->GetComponent<RectTransform>()->GetScreenRect().center() - from;
      float along = d.x * dir.x + d.y * dir.y;
      if (along <= 1) continue;
      float across = std::fabs(d.x * dir.y - d.y * dir.x);
      // Sideways distance costs double. Going right, a button 100 ahead and level scores 100,
      // while one 60 ahead and 30 to the side scores 60 + 60 = 120, so the level one wins although
      // it is farther away.
      float score = along + across * 2;
      if (score < bestScore) bestScore = score, best = b;
    }
  }
  // With nothing on that side the focus stays where it is; it does not wrap round.
  if (!best) return;
  if (current) current->SetFocused(false);
  best->SetFocused(true);
  focus_ = Ref<Component>(best);
}

void PadAndTouch::Update(World& world) {
  if (SomeoneCanShoot(world)) {
    if (auto* b = focus_ ? dynamic_cast<Button*>(focus_.get()) : nullptr) b->SetFocused(false);
    focus_ = {};
    return;
  }
  Vector2 dir;
  bool press = false;
  // The keyboard walks the buttons too (arrows, Tab; Return presses), unless a key binding waits.
  if (!Input::keysTaken()) {
    // Later tests overwrite earlier ones, so a frame makes one step at most: Up and Right pressed
    // together move right.
    if (Input::GetKeyDown(KeyCode::UpArrow)) dir = {0, 1};
    if (Input::GetKeyDown(KeyCode::DownArrow)) dir = {0, -1};
    if (Input::GetKeyDown(KeyCode::LeftArrow)) dir = {-1, 0};
    if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetKeyDown(KeyCode::Tab)) dir = {1, 0};
    press = Input::GetKeyDown(KeyCode::Return) && !Input::GetKey(KeyCode::LeftAlt);  // Alt+Enter is full screen
  }
  if (Gamepad::connected()) {
    if (Gamepad::GetButtonDown(PadButton::DpadUp)) dir = {0, 1};
    if (Gamepad::GetButtonDown(PadButton::DpadDown)) dir = {0, -1};
    if (Gamepad::GetButtonDown(PadButton::DpadLeft)) dir = {-1, 0};
    if (Gamepad::GetButtonDown(PadButton::DpadRight)) dir = {1, 0};
    // The stick as a D-pad: one step each time it is pushed past half way.
    float sx = std::fabs(lastStickX_) > 0.5f ? std::copysign(1.0f, lastStickX_) : 0;
    float sy = std::fabs(lastStickY_) > 0.5f ? std::copysign(1.0f, lastStickY_) : 0;
    // A step needs a change from the last frame's sign: 0.6, 0.9, 0.2, 0.7 steps at 0.6 and again
    // at 0.7, because 0.2 resets it. The vertical sign is flipped below, as SDL counts a stick
    // pushed down as positive.
    if (sx != 0 && sx != stickStepX_) dir = {sx, 0};
    if (sy != 0 && sy != stickStepY_) dir = {0, -sy};
    stickStepX_ = sx;
    stickStepY_ = sy;
    press = press || Gamepad::GetButtonDown(PadButton::A);
  }
  // Moving comes before pressing, so a direction and a press in the same frame click the newly
  // focused button.
  if (dir.x != 0 || dir.y != 0) MoveFocus(world, dir);
  if (press) {
    Button* b = focus_ ? dynamic_cast<Button*>(focus_.get()) : nullptr;
    if (!b || !b->gameObject()->activeInHierarchy())
      MoveFocus(world, {0, 0});  // nothing chosen yet: the first press chooses the first button, the next presses it
    else
      UI::Click(b->gameObject());
  }
}

// Once both maps are empty, a finger still on the glass has no effect until it comes down again,
// because its motion and lift find no entry.
void PadAndTouch::ReleaseAll() {
  for (auto& [id, area] : fingers_)
    if (area) static_cast<TouchArea*>(area.get())->PointerUp();
  fingers_.clear();
  fingerOnWidget_.clear();
}
