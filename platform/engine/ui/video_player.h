#pragma once
// Plays a local video file. Without a decoder it checks the file, keeps play
// time and frame number on unscaled time, and ends when the decoder-reported
// length is reached (never, when the length is unknown). A decoder plugs in
// through `probe` and listens to `frameReady`.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/core/component.h"
#include "platform/engine/ui/ui_event.h"

namespace bb {

struct VideoInfo {
  int64_t frameCount = 0;  // 0: unknown
  double frameRate = 30;
  int width = 0, height = 0;
};

class VideoPlayer : public Component {
 public:
  // Opens `path` and tells its size; empty when it cannot be played. The
  // default one only checks that the file can be read.
  static inline std::function<std::optional<VideoInfo>(const std::string& path)> probe;

  std::string url;  // a file path, "file://" accepted
  bool isLooping = false;
  bool playOnAwake = true;
  float playbackSpeed = 1;

  UIEvent<VideoPlayer*> prepareCompleted;
  UIEvent<VideoPlayer*> loopPointReached;
  UIEvent<VideoPlayer*, const std::string&> errorReceived;
  UIEvent<VideoPlayer*, int64_t> frameReady;

  void Prepare();
  void Play();
  void Pause();
  void Stop();
  bool isPlaying() const { return playing_; }
  bool isPrepared() const { return prepared_; }
  double time() const { return time_; }
  int64_t frame() const { return frame_; }
  int64_t frameCount() const { return info_.frameCount; }
  double frameRate() const { return info_.frameRate; }
  double length() const { return info_.frameRate > 0 ? static_cast<double>(info_.frameCount) / info_.frameRate : 0; }
  const VideoInfo& info() const { return info_; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  std::string preparedUrl_;
  VideoInfo info_;
  bool prepared_ = false;
  bool playing_ = false;
  double time_ = 0;
  int64_t frame_ = -1;
};

}  // namespace bb
