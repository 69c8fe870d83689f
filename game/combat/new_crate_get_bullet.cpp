/*
 * Reacts to the damage and death messages sent to the crate: the first reveals the sprite, the
 * second hands out ammunition. The inventory is looked up on enable, so a crate enabled while no
 * player exists grants nothing unless the reference was already set.
 */
#include "game/combat/new_crate_get_bullet.h"

#include "game/level/tovo_player_inventory.h"
#include "game/state/game_data.h"
#include "platform/fps/messages.h"

using namespace bb;

void NewCrateGetBullet::OnEnable() {
  if (SceneManager::ActiveSceneName() == "Home") return;
  if (BulletSprite) BulletSprite->SetActive(false);
  if (GameObject* player = GameObject::FindWithTag("Player"))
    myTovo_PlayerInventory = player->GetComponent<Tovo_PlayerInventory>();
}

void NewCrateGetBullet::OnMessage(std::string_view message, const MessageArg&) {
  if (message == msg::DoDamageMessage) DoDamageMessage();
  if (message == msg::DoDieMessage) DoDieMessage();
}

void NewCrateGetBullet::DoDamageMessage() {
  if (BulletSprite) BulletSprite->SetActive(true);
}

void NewCrateGetBullet::DoDieMessage() {
  if (!BulletSprite) return;  // an empty crate grants nothing
  Debug::Log("random get bullet");
  // Cleared before the call, so RandomGetBullet starts with the flag off.
  GameData::shouldGet3XBullet = false;
  if (myTovo_PlayerInventory) myTovo_PlayerInventory->RandomGetBullet();
}
