/*
 * Asks for the delayed despawn at every enable, so reused pieces are timed afresh.
 */
#include "game/combat/broken_crate_pieces.h"

#include "game/util/my_pool_manager.h"

void BrokenCratePieces::OnEnable() { MyPoolManager::Despawn(gameObject(), lifetime); }
