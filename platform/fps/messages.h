#pragma once
// Every named message the framework and the game send with SendMessage, and the animation-clip
// events that arrive the same way. Senders and receivers both use these constants, so a
// misspelt name is a compile error instead of a message nobody answers.
#include <string_view>

namespace bb::msg {

// Hits and health.
inline constexpr std::string_view Damage = "Damage";  // argument: int, float or DamageInfo
inline constexpr std::string_view Die = "Die";        // a DamageHandler's object reached 0
inline constexpr std::string_view FirstBloodMessage = "FirstBloodMessage";
inline constexpr std::string_view DoDamageMessage = "DoDamageMessage";
inline constexpr std::string_view DoDieMessage = "DoDieMessage";

// Shots: a projectile is told its source, then launched; a muzzle flash blinks.
inline constexpr std::string_view SetSource = "SetSource";  // argument: the shooter's transform
inline constexpr std::string_view OnMessage_CanFire = "OnMessage_CanFire";
inline constexpr std::string_view Shoot = "Shoot";

// Animation-clip events and delayed calls of the enemies.
inline constexpr std::string_view Fire = "Fire";
inline constexpr std::string_view SetDie = "SetDie";
inline constexpr std::string_view EnableRagdoll = "EnableRagdoll";
inline constexpr std::string_view EnemyDieAni = "EnemyDieAni";
inline constexpr std::string_view SkeleonDownGround = "SkeleonDownGround";
inline constexpr std::string_view SkeletonDestory = "SkeletonDestory";
inline constexpr std::string_view DoActions = "DoActions";

}  // namespace bb::msg
