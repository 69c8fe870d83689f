#pragma once
// Plugs the framework into the game: projectiles, shells and effects come from
// MyPoolManager, sounds play through SoundManager, and the player's hits reach
// the level controller's health warnings.
namespace bb {
class PlayerDamageHandler;
}

void WireLevelHooks(bb::PlayerDamageHandler* playerDamage);
