/*
 * Polls the stores each frame and, while they cannot save, shows the notice once and retries the
 * writes at intervals, all on unscaled time so that a paused game does not hold it up.
 */
#include "game/state/save_warning.h"

#include "platform/engine/io/prefs.h"

using namespace bb;

void SaveWarning::Update() {
  // Comes before the early return below, so the notice still goes away after saving works again.
  if (hideAt_ >= 0 && Time::unscaledTimeD >= hideAt_) {
    hideAt_ = -1;
    if (notice) notice->SetActive(false);
  }
  if (Stores::CanSave()) {
    sinceRetry_ = 0;
    return;
  }
  if (!shownThisRun_) {
    shownThisRun_ = true;
    Debug::LogWarning("Progress cannot be saved now; the player is told once and the writes are retried");
    if (notice) notice->SetActive(true);
    hideAt_ = Time::unscaledTimeD + showSeconds;
  }
  sinceRetry_ += Time::unscaledDeltaTime;
  if (sinceRetry_ >= retrySeconds) {
    sinceRetry_ = 0;
    Stores::RetryWrites();
  }
}
