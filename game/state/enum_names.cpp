/*
 * Turns enumeration numbers into member names through one constant table per enumeration, indexed
 * by the number itself. The argument's type selects the overload, which hands its table and the
 * number to one bounds-checked lookup. Each table must therefore list its names in numeric order
 * and without gaps, as the enumeration declares them. The returned views point at string literals
 * and stay valid for the whole run.
 */
#include "game/state/enum_names.h"

#include <array>

namespace {
// N is taken from the table: with the four names of GameData::SkeletonType, 3 gives "Mage", while
// 4 and -1 give an empty view.
template <size_t N>
std::string_view Pick(const std::array<std::string_view, N>& names, int v) {
  return v >= 0 && static_cast<size_t>(v) < N ? names[static_cast<size_t>(v)] : std::string_view{};
}
}  // namespace

std::string_view EnumName(GameData::AdPlacement v) {
  // The size is written out, and too few names would still compile and leave empty views at the
  // end, so a new member needs both a larger size and its name in the right place.
  static constexpr std::array<std::string_view, 16> names{
      "Null",          "RwdGetWeaponA",   "RwdGetWeaponB",        "RwdGetWeaponC",    "RwdGetBulletA", "RwdGetBulletB",
      "RwdGetBulletC", "RwdContinueGame", "RwdRandomGet3XBullet", "RwdAddFullHealth", "IntPause",      "IntGameOver",
      "BnrHome",       "BnrPause",        "BnrGameOver",          "RwdRemoveAds"};
  return Pick(names, static_cast<int>(v));
}

std::string_view EnumName(GameData::SkeletonType v) {
  static constexpr std::array<std::string_view, 4> names{"Normal", "Fresh", "Dark", "Mage"};
  return Pick(names, static_cast<int>(v));
}

std::string_view EnumName(GameData::Channel v) {
  static constexpr std::array<std::string_view, 6> names{"MoMoYu", "TapTap", "HYKB", "Meta", "CiMi", "a4399"};
  return Pick(names, static_cast<int>(v));
}

std::string_view EnumName(MyData::MyMap v) {
  static constexpr std::array<std::string_view, 5> names{"None", "MazeWall", "Bridge", "Center", "Cemetery"};
  return Pick(names, static_cast<int>(v));
}

// Shares its enumeration's short name with the GameData one but not its numbers: 1 is
// "Skeleton_Dagger" here and "Fresh" there.
std::string_view EnumName(MyData::SkeletonType v) {
  static constexpr std::array<std::string_view, 9> names{"Skeleton_None",
                                                         "Skeleton_Dagger",
                                                         "Skeleton_Spear",
                                                         "Skeleton_Dagger_WoodenShield",
                                                         "Skeleton_Dagger_BronzeShield",
                                                         "Skeleton_Spear_WoodenShield",
                                                         "Skeleton_Spear_BronzeShield",
                                                         "Skeleton_Dagger_BronzeShield_Helmet",
                                                         "Skeleton_Spear_BronzeShield_Helmet"};
  return Pick(names, static_cast<int>(v));
}

// These are the member names, not the saved ammunition keys: 7 gives "M95", while that gun's key
// says Barrett.
std::string_view EnumName(Weapons v) {
  static constexpr std::array<std::string_view, 13> names{"Null",       "Deagle",       "AK47",   "M4A1",   "MAC10",
                                                          "P90",        "AUG",          "M95",    "Pistol", "Revolver",
                                                          "Machinegun", "AssaultRifle", "Shotgun"};
  return Pick(names, static_cast<int>(v));
}
