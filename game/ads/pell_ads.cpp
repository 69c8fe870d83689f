/*
 * Keeps a count of declined offers and moves the player's segment when it reaches a threshold.
 * With the default thresholds, three declines take a RwdPlayer to XPlayer and three more to
 * NoRwdPlayer, while one completed video leads from any segment straight back to RwdPlayer.
 */
#include "game/ads/pell_ads.h"

#include "game/state/saved_keys.h"
#include "platform/engine/io/prefs.h"

namespace PellSDK {

void PellAds::SaveSkippedTime() { bb::SaveGame::SaveInt(SavedKeys::rwdAdSkippedTime, rwdAdSkippedTime); }

void PellAds::OnRwdAdSkipped() {
  ++rwdAdSkippedTime;
  SaveSkippedTime();
  ReevaluatePlayerType();
}

void PellAds::OnRwdAdCompleted() {
  rwdAdSkippedTime = 0;
  SaveSkippedTime();
  curPlayerType = PlayerType::RwdPlayer;
}

void PellAds::ReevaluatePlayerType() {
  // The count restarts at each move, and the else keeps a call to one step at most.
  if (curPlayerType == PlayerType::XPlayer && rwdAdSkippedTime >= xToNoRwdTime) {
    curPlayerType = PlayerType::NoRwdPlayer;
    rwdAdSkippedTime = 0;
    SaveSkippedTime();
  } else if (curPlayerType == PlayerType::RwdPlayer && rwdAdSkippedTime >= rwdToXTime) {
    curPlayerType = PlayerType::XPlayer;
    rwdAdSkippedTime = 0;
    SaveSkippedTime();
  }
}

int PellAds::adsRate() const {
  switch (curPlayerType) {
    case PlayerType::RwdPlayer: return rwdAdsRate;
    case PlayerType::NoRwdPlayer: return noRwdAdsRate;
    // IAPPlayer lands here too and shares the XPlayer interval.
    default: return xAdsRate;
  }
}

}  // namespace PellSDK
