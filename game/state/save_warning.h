#pragma once
// Tells the player once per run, on screen, that progress cannot be saved
// (a read-only folder, a full disk, a store locked by another program), and
// keeps retrying the held writes until they succeed.
#include "platform/engine/core/engine.h"

class SaveWarning : public bb::Component {
 public:
  bb::GameObject* notice = nullptr;  // hidden until a store holds values it could not write
  float showSeconds = 6;
  float retrySeconds = 5;

  void Update() override;
  // A new process start: the notice may show again.
  static void ResetForNewRun() { shownThisRun_ = false; }
  static bool shownThisRun() { return shownThisRun_; }

 private:
  static inline bool shownThisRun_ = false;
  double hideAt_ = -1;
  double sinceRetry_ = 0;
};
