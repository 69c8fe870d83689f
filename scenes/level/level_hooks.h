#pragma once
// Plugs the framework into the game: the combat hooks (projectiles, shells and
// effects from the pools, sounds through SoundManager, the player's hits to the
// health warnings), the surface effects, the guns' sounds, and the ammunition
// button when the drawn gun runs dry.
namespace bb {
class PlayerDamageHandler;
}

void WireLevelHooks(bb::PlayerDamageHandler* playerDamage);
