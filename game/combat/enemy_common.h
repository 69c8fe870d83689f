#pragma once
// What the walking skeleton and the spider share: their layers in life and
// in death, the points under a tagged root, the sight line to the player and
// their link to the level controller's two events.
#include <functional>
#include <string_view>
#include <vector>

#include "platform/engine/core/engine.h"

class Tovo_GameUI;

namespace EnemyCommon {

// The own object on `ownLayer`, every active object below it on `belowLayer`,
// except objects tagged "Weapon" or "MiniMapPoint" (they keep theirs).
void SetEnemyLayers(bb::GameObject* root, int ownLayer, int belowLayer);
int EnemyLayer();

// Every active transform under the object tagged `rootTag`, the root first;
// empty when there is no such object.
std::vector<bb::Ref<bb::Transform>> PointsUnderTag(std::string_view rootTag);
// A uniform index from 1 to count - 1 (the root, element 0, is never chosen);
// -1 when there is no point below the root.
int PickPointIndex(const std::vector<bb::Ref<bb::Transform>>& points);

// The player, found by its tag on first use and kept.
bb::GameObject* Player(bb::Ref<bb::GameObject>& cache);
// Nothing on "Default" or "Enemy" between `from` and the player.
bool LineToPlayerClear(bb::Vector3 from, const bb::GameObject* player);
// Distance to a target on the enemy's own height.
float FlatDistance(bb::Vector3 self, bb::Vector3 target);

// The enemy's subscriptions to the level's start-move and game-over events.
struct LevelEvents {
  bb::Ref<Tovo_GameUI> ui;
  bb::EventToken startMove = 0;
  bb::EventToken gameOver = 0;
  void Join(std::function<void()> onStartMove, std::function<void()> onGameOver);
  void Leave();
};

}  // namespace EnemyCommon
