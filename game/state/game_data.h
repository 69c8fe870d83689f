#pragma once
// The pending rewarded placement, level and map progress, kill counts and the
// ammunition-bonus flags. Static fields only.
#include <cstdint>

struct GameData {
  // Member names travel as text in analytics events: keep their spelling.
  enum class AdPlacement : int32_t {
    Null = 0,
    RwdGetWeaponA = 1,
    RwdGetWeaponB = 2,
    RwdGetWeaponC = 3,
    RwdGetBulletA = 4,
    RwdGetBulletB = 5,
    RwdGetBulletC = 6,
    RwdContinueGame = 7,
    RwdRandomGet3XBullet = 8,
    RwdAddFullHealth = 9,
    IntPause = 10,
    IntGameOver = 11,
    BnrHome = 12,
    BnrPause = 13,
    BnrGameOver = 14,
    RwdRemoveAds = 15,
  };

  enum class SkeletonType : int32_t { Normal = 0, Fresh = 1, Dark = 2, Mage = 3 };

  // The ad facade's channel; the channel configuration has its own, different one.
  enum class Channel : int32_t { MoMoYu = 0, TapTap = 1, HYKB = 2, Meta = 3, CiMi = 4, a4399 = 5 };

  static inline AdPlacement CurrentRwdPlacement = AdPlacement::Null;
  static inline SkeletonType CurrentSkeletonType = SkeletonType::Normal;
  static inline bool isThirdMap = false;
  static inline int totalKillEnemyCount = 0;
  static inline bool shouldGet3XBullet = false;
  static inline bool isRwdGetBullet = false;
  static inline int passedLevel = 11;  // map-unlock code 11, 12 or 13
  static inline int part1Map1Star = 0;
  static inline int part1Map2Star = 0;
  static inline int part1Map3Star = 0;
  static inline int TotalKillSkeletons = 0;
};
