#include "game/combat/enemy_shot_launch.h"

using namespace bb;

void EnemyShotLaunch::OnEnable() { StartCoroutine(LaunchAtEndOfFrame(), "LaunchAtEndOfFrame"); }

Routine EnemyShotLaunch::LaunchAtEndOfFrame() {
  co_await EndOfFrame{};
  SendMessage("OnMessage_CanFire");
}
