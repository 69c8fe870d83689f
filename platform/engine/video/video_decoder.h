#pragma once
// Reads local video files: their length, their pictures frame by frame (as
// RGBA textures) and their sound (as one mono clip). Backed by FFmpeg's
// libraries, opened the first time a file is decoded, when the build has their
// headers; without them, or when they do not load, nothing opens.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/io/image.h"
#include "platform/engine/ui/video_player.h"

namespace bb {

class VideoDecoder {
 public:
  // Nothing (and the reason in `error`) when the file does not open or has no decodable picture.
  // Pictures wider than `maxWidth` are scaled down, keeping the aspect.
  static std::unique_ptr<VideoDecoder> Open(const std::string& path, int maxWidth = 640, std::string* error = nullptr);
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  const VideoInfo& info() const { return info_; }
  // The picture of frame `index` (from 0). Decodes forward from the last one;
  // an earlier index starts again at the beginning. Nothing past the end.
  std::shared_ptr<Texture> Frame(int64_t index);

 private:
  VideoDecoder();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  VideoInfo info_;
};

// The file's sound mixed to mono at 44100 Hz, at most `maxSeconds` long;
// nothing when it has no sound or the sound does not decode.
AudioClipPtr DecodeVideoAudio(const std::string& path, double maxSeconds = 180);

// Whether video files can be decoded at all: the build has FFmpeg and its libraries load.
bool VideoDecodingAvailable();

// The player's probe for this build: the length from the file when it
// decodes; a readable file that does not decode still plays, as a still of
// unknown length (with a log line); an unreadable one does not.
std::optional<VideoInfo> ProbeVideoFile(const std::string& path);
// Makes every VideoPlayer use ProbeVideoFile.
void InstallVideoDecoding();

}  // namespace bb
