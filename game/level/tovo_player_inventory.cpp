#include "game/level/tovo_player_inventory.h"

void Tovo_PlayerInventory::RandomGetBullet() { ++randomGetBulletCalls; }
