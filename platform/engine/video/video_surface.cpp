/*
 * Shows a VideoPlayer's video on an Image and plays its sound through an AudioSource. The player
 * only keeps time: its prepareCompleted event makes this class open the decoder and load the
 * sound, and each frameReady fetches the matching picture. When nothing decodes, a fixed card
 * takes the picture's place. Awake has to run before the player prepares, or that event is missed.
 */
#include "platform/engine/video/video_surface.h"

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/video_player.h"
#include "platform/engine/video/video_decoder.h"

namespace bb {

namespace {
std::string LocalPath(const std::string& url) {
  constexpr std::string_view kScheme = "file://";
  return url.rfind(kScheme, 0) == 0 ? url.substr(kScheme.size()) : url;
}

// A dark 16:9 card for a video that shows no picture.
std::shared_ptr<Texture> StillCard() {
  // Built on first use and shared by every surface, so changing it for one would change it for
  // all.
  static const std::shared_ptr<Texture> card = [] {
    auto t = std::make_shared<Texture>(16, 9, 4);
    for (size_t i = 0; i < t->pixels.size(); i += 4) {
      t->pixels[i] = t->pixels[i + 1] = 30;
      t->pixels[i + 2] = 36;
      t->pixels[i + 3] = 255;
    }
    t->name = "video still";
    return t;
  }();
  return card;
}
}  // namespace

VideoSurface::VideoSurface() = default;
VideoSurface::~VideoSurface() = default;

void VideoSurface::Awake() {
  // A second run would add the listeners twice and lose the first tokens.
  if (wired_) return;
  wired_ = true;
  if (!player) player = gameObject()->GetComponent<VideoPlayer>();
  if (!target) target = gameObject()->GetComponent<Image>();
  if (!audio) audio = gameObject()->GetComponent<AudioSource>();
  if (audio) audio->playOnAwake = false;  // starts with the first picture
  if (!player) return;
  preparedToken_ = player->prepareCompleted.AddListener([this](VideoPlayer*) { OnPrepared(); });
  frameToken_ = player->frameReady.AddListener([this](VideoPlayer*, int64_t f) { OnFrame(f); });
}

// The listeners hold a bare `this`, so they must be gone before the surface is.
void VideoSurface::OnDestroy() {
  if (!player) return;
  player->prepareCompleted.RemoveListener(preparedToken_);
  player->frameReady.RemoveListener(frameToken_);
}

void VideoSurface::OnPrepared() {
  // The same url prepared again, as after a Stop, keeps its decoder and clip. The url is noted
  // before opening, so a file that failed is not tried again either.
  if (!player || player->url == openedUrl_) return;
  openedUrl_ = player->url;
  std::string path = LocalPath(openedUrl_);
  std::string error;
  decoder_ = VideoDecoder::Open(path, maxWidth, &error);
  still_ = !decoder_;
  if (audio) {
    audio->Stop();
    // Decodes the whole sound here, up to the default limit, before the first picture is shown.
    audio->clip = decoder_ ? DecodeVideoAudio(path) : nullptr;
    audio->loop = false;  // restarted at the first picture of every loop
  }
  if (!decoder_) {
    Debug::LogWarning("VideoSurface: " + openedUrl_ + " does not decode (" + error + "); showing a still");
    ShowStill();
    return;
  }
  // The first picture at once, so a panel never opens on an empty frame.
  if (std::shared_ptr<Texture> first = decoder_->Frame(0)) {
    if (target) target->texture = first;
  } else {
    Debug::LogWarning("VideoSurface: " + openedUrl_ + " has no picture that decodes; showing a still");
    // The clip stays, so the sound still plays over the card.
    decoder_.reset();
    still_ = true;
    ShowStill();
  }
}

void VideoSurface::OnFrame(int64_t frame) {
  // Comes before the decoder check for that reason: sound does not depend on a picture.
  if (frame == 0 && audio && audio->clip) audio->Play();
  if (!decoder_) return;
  std::shared_ptr<Texture> picture = decoder_->Frame(frame);
  // Past the last picture that decodes, the last one shown stays.
  if (picture && target) target->texture = std::move(picture);
}

void VideoSurface::ShowStill() {
  if (target) target->texture = StillCard();
}

}  // namespace bb
