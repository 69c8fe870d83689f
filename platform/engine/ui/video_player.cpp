/*
 * Keeps the clock of a video and turns it into events; it decodes no pictures itself. Prepare
 * fetches the length and rate, Play prepares when needed, and Update advances the time and reports
 * frame numbers. Pause keeps the position, while Stop drops it together with the prepared state.
 */
#include "platform/engine/ui/video_player.h"

#include <cmath>
#include <fstream>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/time.h"

namespace bb {

namespace {
std::string LocalPath(const std::string& url) {
  constexpr std::string_view kScheme = "file://";
  return url.rfind(kScheme, 0) == 0 ? url.substr(kScheme.size()) : url;
}

std::optional<VideoInfo> ProbeFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f || f.peek() == std::ifstream::traits_type::eof()) return std::nullopt;
  return VideoInfo{};
}
}  // namespace

void VideoPlayer::Prepare() {
  // Preparing the same url again neither rewinds nor raises prepareCompleted a second time.
  if (prepared_ && preparedUrl_ == url) return;
  prepared_ = false;
  std::string path = LocalPath(url);
  std::optional<VideoInfo> info = probe ? probe(path) : ProbeFile(path);
  if (!info) {
    std::string why = "VideoPlayer: cannot open " + url;
    Debug::LogWarning(why);
    errorReceived.Invoke(this, why);
    return;
  }
  info_ = *info;
  preparedUrl_ = url;
  prepared_ = true;
  time_ = 0;
  // -1 equals no real frame, so frame 0 counts as a change and is reported.
  frame_ = -1;
  prepareCompleted.Invoke(this);
}

void VideoPlayer::Play() {
  if (!prepared_ || preparedUrl_ != url) Prepare();
  if (!prepared_) return;
  playing_ = true;
}

void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  prepared_ = false;
  time_ = 0;
  frame_ = -1;
}

void VideoPlayer::OnEnable() {
  if (playOnAwake && !url.empty()) Play();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Update() {
  if (!playing_) return;
  time_ += static_cast<double>(Time::unscaledDeltaTime) * playbackSpeed;
  double len = length();
  if (info_.frameCount > 0 && time_ >= len) {
    if (isLooping) {
      // Keeps the overshoot: at length 10, a time of 10.02 becomes 0.02.
      time_ = std::fmod(time_, len);
    } else {
      time_ = len;
      playing_ = false;
    }
    loopPointReached.Invoke(this);
    // Also catches a listener that paused or stopped the player just now.
    if (!playing_) return;
  }
  auto f = static_cast<int64_t>(time_ * info_.frameRate);
  if (info_.frameCount > 0) f = std::min(f, info_.frameCount - 1);
  // At most one event per update, so a slow update skips frame numbers.
  if (f != frame_) {
    frame_ = f;
    frameReady.Invoke(this, f);
  }
}

}  // namespace bb
