#include "game/combat/enemy_common.h"

#include "game/combat/combat_layers.h"
#include "game/level/tovo_game_ui.h"
#include "platform/engine/physics/physics.h"

using namespace bb;

namespace EnemyCommon {

namespace {
void SetBelow(Transform* t, int layer) {
  for (Transform* c : t->children()) {
    GameObject* go = c->gameObject();
    if (!go->activeInHierarchy()) continue;
    if (!go->CompareTag("Weapon") && !go->CompareTag("MiniMapPoint")) go->layer = layer;
    SetBelow(c, layer);
  }
}
}  // namespace

int EnemyLayer() { return CombatLayers::Of("Enemy"); }

void SetEnemyLayers(GameObject* root, int ownLayer, int belowLayer) {
  if (!root) return;
  root->layer = ownLayer;
  SetBelow(root->transform(), belowLayer);
}

std::vector<Ref<Transform>> PointsUnderTag(std::string_view rootTag) {
  std::vector<Ref<Transform>> out;
  GameObject* root = GameObject::FindWithTag(rootTag);
  if (!root) return out;
  for (Transform* t : root->GetComponentsInChildren<Transform>()) out.emplace_back(t);
  return out;
}

int PickPointIndex(const std::vector<Ref<Transform>>& points) {
  if (points.size() < 2) return -1;
  return Random::RangeInt(1, static_cast<int>(points.size()) - 1);
}

GameObject* Player(Ref<GameObject>& cache) {
  if (!cache) cache = GameObject::FindWithTag("Player");
  return cache.get();
}

bool LineToPlayerClear(Vector3 from, const GameObject* player) {
  if (!player) return false;
  int mask = (1 << 0) | (1 << EnemyLayer());  // "Default" and "Enemy"
  return !Physics::Linecast(from, player->transform()->position(), mask);
}

float FlatDistance(Vector3 self, Vector3 target) {
  return Vector3::Distance(self, Vector3(target.x, self.y, target.z));
}

void LevelEvents::Join(std::function<void()> onStartMove, std::function<void()> onGameOver) {
  Leave();
  gameOver = Tovo_GameUI::OnGameOver.Add(std::move(onGameOver));
  if (Tovo_GameUI* level = Tovo_GameUI::Instance.get()) {
    ui = level;
    startMove = level->OnEnemyStartMove.Add(std::move(onStartMove));
  }
}

void LevelEvents::Leave() {
  if (gameOver) Tovo_GameUI::OnGameOver.Remove(gameOver);
  if (Tovo_GameUI* level = ui.get()) level->OnEnemyStartMove.Remove(startMove);
  ui.reset();
  startMove = gameOver = 0;
}

}  // namespace EnemyCommon
