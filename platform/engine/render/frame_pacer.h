#pragma once
// Frame cap from a target frame rate: how long to wait after a frame's work.
// Vsync may already hold frames back; the cap still applies on fast monitors.
namespace bb {

class FramePacer {
 public:
  explicit FramePacer(int targetFrameRate = 60) { SetTargetFrameRate(targetFrameRate); }
  // <= 0: uncapped.
  void SetTargetFrameRate(int fps) { target_ = fps; }
  int targetFrameRate() const { return target_; }
  // Seconds still to wait when a frame started at `frameStart` and it is now `now`.
  double WaitSeconds(double frameStart, double now) const {
    if (target_ <= 0) return 0;
    double left = 1.0 / target_ - (now - frameStart);
    return left > 0 ? left : 0;
  }

 private:
  int target_ = 60;
};

}  // namespace bb
