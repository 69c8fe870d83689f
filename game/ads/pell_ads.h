#pragma once
// Sorts the player into a segment by how they treat rewarded-video offers and
// holds an ad interval per segment. The declined-offer count is written to the
// save-game store at every change (never read back: each run counts from 0).
#include "game/util/singleton.h"

namespace PellSDK {

class PellAds : public Singleton<PellAds> {
 public:
  enum class PlayerType : int { XPlayer = 0, RwdPlayer = 1, NoRwdPlayer = 2, IAPPlayer = 3 };

  static inline PlayerType curPlayerType = PlayerType::XPlayer;
  int rwdToXTime = 3;
  int xToNoRwdTime = 3;
  int rwdAdSkippedTime = 0;
  int noRwdAdsRate = 90;
  int xAdsRate = 180;
  int rwdAdsRate = 270;

  void OnRwdAdSkipped();
  void OnRwdAdCompleted();
  int adsRate() const;

 private:
  void ReevaluatePlayerType();
  void SaveSkippedTime();
};

}  // namespace PellSDK
