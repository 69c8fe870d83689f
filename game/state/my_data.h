#pragma once
// Player settings, the guns and ammunition of the current level scene and the
// player-state flags. Static fields only: every component reads and writes
// them in place.
#include <cstdint>

struct MyData {
  enum class MyMap : int32_t { None = 0, MazeWall = 1, Bridge = 2, Center = 3, Cemetery = 4 };

  enum class SkeletonType : int32_t {
    Skeleton_None = 0,
    Skeleton_Dagger = 1,
    Skeleton_Spear = 2,
    Skeleton_Dagger_WoodenShield = 3,
    Skeleton_Dagger_BronzeShield = 4,
    Skeleton_Spear_WoodenShield = 5,
    Skeleton_Spear_BronzeShield = 6,
    Skeleton_Dagger_BronzeShield_Helmet = 7,
    Skeleton_Spear_BronzeShield_Helmet = 8,
  };

  static inline float LookSensitivity = 0.5f;
  static inline float LookSmooth = 0.5f;
  static inline int canShowReviewPanel = 0;

  // Gun-held flags: 1 once the gun was drawn into an offer slot this level scene.
  static inline int has_Deagle_Count = 0;
  static inline int has_AK47_Count = 0;
  static inline int has_M4A1_Count = 0;
  static inline int has_MAC10_Count = 0;
  static inline int has_P90_Count = 0;
  static inline int has_AUG_Count = 0;
  static inline int has_M95_Count = 0;
  static inline int hasPistolCount = 0;
  static inline int hasRevolverCount = 0;
  static inline int hasMachinegunCount = 0;
  static inline int hasAssaultRifleCount = 0;
  static inline int hasShotgunCount = 0;

  // Reserve ammunition per gun, mirrored from the inventory.
  static inline int has_DeagelBullet_Count = 0;
  static inline int has_AK47Bullet_Count = 0;
  static inline int has_M4A1Bullet_Count = 0;
  static inline int has_MAC10Bullet_Count = 0;
  static inline int has_P90Bullet_Count = 0;
  static inline int has_AUGBullet_Count = 0;
  static inline int has_M95Bullet_Count = 0;
  static inline int hasPistolBulletCount = 0;
  static inline int hasRevolverBulletCount = 0;
  static inline int hasMachinegunBulletCount = 0;
  static inline int hasRifleBulletCount = 0;
  static inline int hasShotgunBulletCount = 0;

  static inline bool isSniperGunNow_b = false;
  static inline MyMap CurrentSelectedMap = MyMap::MazeWall;
  static inline SkeletonType CurrentSkeletonType = SkeletonType::Skeleton_None;
  static inline int hasClickRateBtn_3_5 = 0;
  static inline int PassLevelTime = 0;
  static inline bool isPlayerDie = false;
  static inline bool isPlayerReborn = false;
  static inline bool hasFirstBlood = false;
  static inline bool hasFindPlayer = false;

  // One of the eight equipped looks, uniformly; never Skeleton_None.
  static void OnRandomSkeletonType();
};
