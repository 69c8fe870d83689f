/*
 * Feeds SDL key codes and hand-built events to the input mapping, with no window open. One test
 * checks key names; the other folds a run of events into a single WindowInput through MapEvent,
 * then begins a new frame to tell what lasts one frame from what stays held.
 */
#include "platform/engine/render/gl/input_map.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace bb;

TEST(InputMap, NamesTheKeysTheGameUses) {
  EXPECT_EQ(KeyName(SDLK_ESCAPE), "Escape");
  EXPECT_EQ(KeyName(SDLK_AC_BACK), "Escape");  // the back key
  EXPECT_EQ(KeyName(SDLK_r), "R");
  EXPECT_EQ(KeyName(SDLK_q), "Q");
  EXPECT_EQ(KeyName(SDLK_z), "Z");
  EXPECT_EQ(KeyName(SDLK_5), "5");
  EXPECT_EQ(KeyName(SDLK_F5), "F5");
  EXPECT_EQ(KeyName(SDLK_LALT), "Alt");
  EXPECT_EQ(KeyName(SDLK_CAPSLOCK), "");
}

TEST(InputMap, FoldsOneFramesEventsAndKeepsHeldState) {
  WindowInput in;
  auto key = [&](Uint32 type, SDL_Keycode k, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    e.key.repeat = static_cast<Uint8>(repeat);
    MapEvent(e, in);
  };
  key(SDL_KEYDOWN, SDLK_w);
  key(SDL_KEYDOWN, SDLK_w, 1);  // auto-repeat is not a new press
  key(SDL_KEYDOWN, SDLK_r);
  key(SDL_KEYUP, SDLK_r);
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.xrel = 3;
  m.motion.yrel = -2;
  MapEvent(m, in);
  MapEvent(m, in);
  SDL_Event b{};
  b.type = SDL_MOUSEBUTTONDOWN;
  b.button.button = SDL_BUTTON_LEFT;
  b.button.x = 40;
  b.button.y = 50;
  MapEvent(b, in);
  SDL_Event f{};
  f.type = SDL_WINDOWEVENT;
  f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  MapEvent(f, in);

  // R is listed although it was released within the same frame, so a quick tap is not lost.
  EXPECT_EQ(in.keysPressed, (std::vector<std::string>{"W", "R"}));
  EXPECT_TRUE(in.Held("W"));
  EXPECT_FALSE(in.Held("R"));
  // Motion adds up within a frame: (3, -2) twice gives (6, -4).
  EXPECT_EQ(in.mouseDelta, (Vector2{6, -4}));
  EXPECT_TRUE(in.pointerPressed);
  EXPECT_EQ(in.pointer, (Vector2{40, 50}));
  EXPECT_TRUE(in.focusLost);

  in.BeginFrame();
  EXPECT_TRUE(in.keysPressed.empty());
  EXPECT_FALSE(in.pointerPressed);
  EXPECT_FALSE(in.focusLost);
  EXPECT_EQ(in.mouseDelta, (Vector2{}));
  // No release came for W or the button, so both stay held, even after the focus loss.
  EXPECT_TRUE(in.Held("W"));
  EXPECT_TRUE(in.pointerHeld);
}
