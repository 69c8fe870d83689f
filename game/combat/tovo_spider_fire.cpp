/*
 * A direct Fire call and the Fire message both end at the AI shooter, if one is assigned.
 */
#include "game/combat/tovo_spider_fire.h"

#include "game/combat/tovo_ai_shooter.h"
#include "platform/fps/messages.h"

void Tovo_SpiderFire::Fire() {
  if (Tovo_AIShooter* shooter = myTovo_AIShooter.get()) shooter->Fire();
}

void Tovo_SpiderFire::OnMessage(std::string_view message, const bb::MessageArg& /*arg*/) {
  if (message == bb::msg::Fire) Fire();
}
