#pragma once
// The combat templates, registered explicitly: the ragdoll skeleton, its hit, one bullet per gun,
// the impact effects and the surface effect table. Registering again rebuilds each template in
// place, so pointers already taken to it stay good.
#include <string>
#include <vector>

#include "platform/engine/core/engine.h"

inline constexpr const char* kSkeletonTemplate = "skeletonTemplate";
inline constexpr const char* kEnemyMeleeBulletTemplate = "enemyMeleeBulletTemplate";
inline constexpr const char* kBulletImpactTemplate = "bulletImpactTemplate";
inline constexpr const char* kEnemyHitTemplate = "enemyHitTemplate";
inline constexpr const char* kMissileExplosionTemplate = "missileExplosionTemplate";
// Impact-event names of the surface effect table.
inline constexpr const char* kBulletImpactEvent = "BulletImpact";
inline constexpr const char* kEnemyHitEvent = "EnemyHit";

// One row per gun's bullet template "playerBullet_<gun>".
struct PlayerBulletRecord {
  std::string name;
  int damage;
  float speed;
  float maxLifeTime;
  float unpin;
  float force;
};
const std::vector<PlayerBulletRecord>& PlayerBulletRecords();

void RegisterCombatTemplates();
// Fills the world's surface effect table (once per level scene).
void RegisterSurfaceEffects();
// What the bullets' rays see: map, props, enemies, ragdoll parts, not the player.
int PlayerBulletLayerMask();
