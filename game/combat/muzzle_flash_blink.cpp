/*
 * Lights a child object for showSeconds after each shot message and counts the shots.
 */
#include "game/combat/muzzle_flash_blink.h"

#include "game/util/tovo_utility.h"
#include "platform/fps/messages.h"

using namespace bb;

void MuzzleFlashBlink::OnEnable() { Tovo_Utility::Activate(flashVisual.get(), false); }

void MuzzleFlashBlink::OnMessage(std::string_view message, const MessageArg& /*arg*/) {
  if (message != msg::Shoot) return;
  ++shots;
  // Restarts the time: a second shot 0.03 seconds after the first keeps the light on until 0.08,
  // not 0.05.
  StopCoroutine("Show");
  StartCoroutine(Show(showSeconds), "Show");
}

Routine MuzzleFlashBlink::Show(float seconds) {
  Tovo_Utility::Activate(flashVisual.get(), true);
  co_await WaitForSeconds{seconds};
  Tovo_Utility::Activate(flashVisual.get(), false);
}
