#pragma once
// Shows a video player's pictures on an Image and plays its sound on an
// AudioSource (all on the player's object unless set). When the file does not
// decode, the image shows its first picture if it has one, else a plain still.
#include <memory>
#include <string>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/event.h"

namespace bb {

class AudioSource;
class Image;
class VideoDecoder;
class VideoPlayer;

class VideoSurface : public Component {
 public:
  Ref<VideoPlayer> player;
  Ref<Image> target;
  Ref<AudioSource> audio;
  int maxWidth = 640;  // pictures are scaled down to this width

  VideoSurface();
  ~VideoSurface() override;
  void Awake() override;
  void OnDestroy() override;

  // The file whose pictures are shown now; empty before the first one.
  const std::string& shownUrl() const { return openedUrl_; }
  bool showsStill() const { return still_; }

 private:
  void OnPrepared();
  void OnFrame(int64_t frame);
  void ShowStill();

  std::unique_ptr<VideoDecoder> decoder_;
  std::string openedUrl_;
  bool still_ = false;
  bool wired_ = false;
  EventToken preparedToken_{}, frameToken_{};
};

}  // namespace bb
