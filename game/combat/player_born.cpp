/*
 * Places the player at a start point in either of two ways: a component on the player gathers the
 * tagged points in Awake and picks one, or a point moves the player to itself at Start.
 */
#include "game/combat/player_born.h"

#include "platform/fps/player_controller.h"

using namespace bb;

void PlayerBornPos::Awake() {
  BornPos.clear();
  for (GameObject* go : GameObject::FindGameObjectsWithTag("PlayerBornPos")) BornPos.emplace_back(go);
}

void PlayerBornPos::OnResetPlayerPos() {
  if (BornPos.empty()) return;
  // Both ends are inclusive: three points give 0 to 2.
  randomX = Random::RangeInt(0, static_cast<int>(BornPos.size()) - 1);
  GameObject* at = BornPos[static_cast<size_t>(randomX)].get();
  if (!at) return;
  transform()->SetPosition(at->transform()->position());
  transform()->SetRotation(at->transform()->rotation());
  // The controller keeps its own yaw and would turn the body back on its next update.
  if (auto* pc = GetComponent<PlayerController>()) pc->SetLook(at->transform()->eulerAngles().y, 0);
}

void PlayerBornPoint::Start() {
  player = GameObject::FindWithTag("Player");
  if (player) player->transform()->SetPosition(transform()->position());
}
