#pragma once
// Every key the game keeps in the preference store and the save-game store.
// The ammunition keys are in the gun table (weapons.h).
namespace SavedKeys {
inline constexpr const char* LookSensitivity = "LookSensitivity";
inline constexpr const char* LookSmooth = "LookSmooth";
inline constexpr const char* passedLevel = "passedLevel";
inline constexpr const char* part1Map1Star = "part1Map1Star";
inline constexpr const char* part1Map2Star = "part1Map2Star";
inline constexpr const char* part1Map3Star = "part1Map3Star";
inline constexpr const char* PassLevelTime = "PassLevelTime";
inline constexpr const char* hasClickRateBtn_3_5 = "hasClickRateBtn_3_5";
inline constexpr const char* canShowReviewPanel = "canShowReviewPanel";
inline constexpr const char* TotalKillSkeletons = "TotalKillSkeletons";
inline constexpr const char* noAds = "noAds";
inline constexpr const char* NoAdsStartTime = "NoAdsStartTime";
inline constexpr const char* showPrivacy = "showPrivacy";
// Set once the map panel has opened map 2 under code 11: a replay of map 1's first levels puts
// its stars back to 0, and that must not lock a map the player already reached.
inline constexpr const char* part1Map2Opened = "part1Map2Opened";
// Save-game store.
inline constexpr const char* rwdAdSkippedTime = "rwdAdSkippedTime";
}  // namespace SavedKeys
