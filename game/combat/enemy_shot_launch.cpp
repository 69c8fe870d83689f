/*
 * Starts the launch routine on each enable, so a copy that is switched on again launches again.
 */
#include "game/combat/enemy_shot_launch.h"
#include "platform/fps/messages.h"

using namespace bb;

void EnemyShotLaunch::OnEnable() { StartCoroutine(LaunchAtEndOfFrame(), "LaunchAtEndOfFrame"); }

Routine EnemyShotLaunch::LaunchAtEndOfFrame() {
  co_await EndOfFrame{};
  SendMessage(msg::OnMessage_CanFire);
}
