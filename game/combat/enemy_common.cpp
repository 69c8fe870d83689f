/*
 * Gives the enemies stateless helpers for layers, agent, animator and sight, plus the subscription
 * pair in LevelEvents. The helpers accept a missing agent, animator or player and then do nothing
 * or answer false, so callers need not test first.
 */
#include "game/combat/enemy_common.h"

#include "game/combat/combat_layers.h"
#include "game/level/tovo_game_ui.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/nav/nav_mesh_agent.h"
#include "platform/engine/physics/physics.h"

using namespace bb;

namespace EnemyCommon {

namespace {
// Skipping an inactive object skips its whole subtree as well. A tagged object keeps its own
// layer, but its children are still visited and changed.
void SetBelow(Transform* t, int layer, bool includeInactive) {
  for (Transform* c : t->children()) {
    GameObject* go = c->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (!go->CompareTag("Weapon") && !go->CompareTag("MiniMapPoint")) go->layer = layer;
    SetBelow(c, layer, includeInactive);
  }
}
}  // namespace

int EnemyLayer() { return CombatLayers::Of("Enemy"); }

void SetLivingLayers(GameObject* root) {
  if (!root) return;
  root->layer = EnemyLayer();
  SetBelow(root->transform(), EnemyLayer(), false);
}

void SetDeadLayers(GameObject* root) {
  if (!root) return;
  root->layer = EnemyLayer();
  SetBelow(root->transform(), 0, true);
}

void StopAgent(NavMeshAgent* agent) {
  if (agent && agent->enabled()) agent->Stop();
}

void ResumeAgent(NavMeshAgent* agent) {
  if (agent && agent->enabled()) agent->Resume();
}

void SetDestination(NavMeshAgent* agent, Vector3 target) {
  if (agent && agent->isActiveAndEnabled()) agent->SetDestination(target);
}

void Trigger(Animator* animator, int id) {
  if (animator) animator->SetTrigger(id);
}

GameObject* Player(Ref<GameObject>& cache) {
  // A failed search is not remembered: the cache stays empty and the next call searches again.
  if (!cache) cache = GameObject::FindWithTag("Player");
  return cache.get();
}

bool LineToPlayerClear(Vector3 from, const GameObject* player) {
  if (!player) return false;
  // One bit per layer: if "Enemy" were layer 9, the mask would be 1 + 512 = 513.
  int mask = (1 << 0) | (1 << EnemyLayer());  // "Default" and "Enemy"
  return !Physics::Linecast(from, player->transform()->position(), mask);
}

float FlatDistance(Vector3 self, Vector3 target) {
  // From (0, 0, 0) to a target at (3, 5, 4) this gives 5, because the target's height is replaced
  // by the enemy's own.
  return Vector3::Distance(self, Vector3(target.x, self.y, target.z));
}

Vector3 EyePoint(const Transform* head, const Transform* self) {
  return (head ? head->position() : self->position()) + Vector3(0, 0.4f, 0);
}

bool InAttackReach(const Transform* self, const GameObject* player, Vector3 eye, float attackDistSqrd) {
  if (!player) return false;
  float d2 = (player->transform()->position() - self->position()).sqrMagnitude();
  // The distance is compared first, so the line test is only paid for within reach.
  return d2 <= attackDistSqrd && LineToPlayerClear(eye, player);
}

void LevelEvents::Join(std::function<void()> onStartMove, std::function<void()> onGameOver) {
  // Drops earlier subscriptions first, so joining twice does not make the handlers run twice.
  Leave();
  gameOver = Tovo_GameUI::OnGameOver.Add(std::move(onGameOver));
  if (Tovo_GameUI* level = Tovo_GameUI::Instance.get()) {
    ui = level;
    startMove = level->OnEnemyStartMove.Add(std::move(onStartMove));
  }
}

void LevelEvents::Leave() {
  if (gameOver) Tovo_GameUI::OnGameOver.Remove(gameOver);
  // The start event belongs to one level object, so if that object is gone there is nothing to
  // remove. Game over is static and is removed regardless.
  if (Tovo_GameUI* level = ui.get()) level->OnEnemyStartMove.Remove(startMove);
  ui.reset();
  startMove = gameOver = 0;
}

}  // namespace EnemyCommon
