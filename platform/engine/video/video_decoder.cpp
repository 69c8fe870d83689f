/*
 * Decodes pictures and sound from local files through the function table that Ffmpeg() returns.
 * StreamReader opens one stream and hands out its frames in order; VideoDecoder and
 * DecodeVideoAudio each use a reader of their own. VideoDecoder adds frame counting and conversion
 * to RGBA on top, and the audio path resamples to one clip. Without FFmpeg's headers the same
 * entry points remain and return nothing.
 */
#include "platform/engine/video/video_decoder.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#include "platform/engine/core/log.h"

#if BB_HAVE_FFMPEG
#include "platform/engine/video/ffmpeg_library.h"
#endif

namespace bb {

namespace {

bool Readable(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  // The peek makes an empty file count as unreadable, though it opens.
  return f && f.peek() != std::ifstream::traits_type::eof();
}

#if BB_HAVE_FFMPEG
std::string AvError(const FfmpegApi& av, int code) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av.av_strerror(code, buf, sizeof buf);
  return buf;
}

// An opened file with the decoder of one of its streams.
struct StreamReader {
  const FfmpegApi* av = nullptr;  // set by Open
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  bool drained = false;

  // Also cleans up after an Open that stopped halfway: FFmpeg's free functions accept pointers
  // that are still null. `av` itself is null when the libraries did not load.
  ~StreamReader() {
    if (!av) return;
    av->av_frame_free(&frame);
    av->av_packet_free(&packet);
    av->avcodec_free_context(&codec);
    av->avformat_close_input(&format);
  }

  // Meant for a fresh reader, once. Each step stores what it made in a member, so a failure can
  // simply return and leave the freeing to the destructor.
  bool Open(const std::string& path, AVMediaType type, std::string* error) {
    std::string missing;
    av = Ffmpeg(&missing);
    if (!av) return Fail(error, "no video decoder: " + missing);
    // The files come from the network: read them only as MP4 and only from the
    // local file, so a crafted file cannot make the library open other files or addresses.
    const AVInputFormat* mp4 = av->av_find_input_format("mp4");
    AVDictionary* options = nullptr;
    av->av_dict_set(&options, "protocol_whitelist", "file", 0);
    int rc = av->avformat_open_input(&format, path.c_str(), mp4, &options);
    // The call leaves the options it did not use in the dictionary, so it is freed before the
    // result is looked at, on success and failure alike.
    av->av_dict_free(&options);
    if (rc < 0) return Fail(error, "cannot open: " + AvError(*av, rc));
    rc = av->avformat_find_stream_info(format, nullptr);
    if (rc < 0) return Fail(error, "no stream information: " + AvError(*av, rc));
    const AVCodec* decoder = nullptr;
    stream = av->av_find_best_stream(format, type, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder)
      return Fail(error, type == AVMEDIA_TYPE_VIDEO ? "no picture stream" : "no sound stream");
    codec = av->avcodec_alloc_context3(decoder);
    if (!codec) return Fail(error, "out of memory");
    // The decoder needs the stream's parameters, such as codec data and size, before it is opened.
    rc = av->avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
    if (rc >= 0) rc = av->avcodec_open2(codec, decoder, nullptr);
    if (rc < 0) return Fail(error, "cannot start the decoder: " + AvError(*av, rc));
    packet = av->av_packet_alloc();
    frame = av->av_frame_alloc();
    if (!packet || !frame) return Fail(error, "out of memory");
    return true;
  }

  static bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
  }

  // The next decoded frame of the stream into `frame`; false at the end or on an error.
  bool Next() {
    for (;;) {
      // Asks for a frame before feeding: one packet can yield several frames or none. EAGAIN means
      // the decoder wants more input, so the inner loop feeds it one packet of this stream and
      // comes back here.
      int rc = av->avcodec_receive_frame(codec, frame);
      if (rc == 0) return true;
      if (rc != AVERROR(EAGAIN)) return false;  // the end, or a broken stream
      if (drained) return false;
      for (;;) {
        rc = av->av_read_frame(format, packet);
        if (rc < 0) {
          // A read error is treated like the end of the file. Frames the decoder held back for
          // reordering still come out on the following calls.
          drained = true;
          av->avcodec_send_packet(codec, nullptr);  // flush what the decoder holds
          break;
        }
        bool ours = packet->stream_index == stream;
        if (ours) rc = av->avcodec_send_packet(codec, packet);
        // Packets of other streams hold a reference as well, so it is released whether or not the
        // packet was used.
        av->av_packet_unref(packet);
        if (ours && rc < 0 && rc != AVERROR(EAGAIN)) return false;
        if (ours) break;
      }
    }
  }

  bool Rewind() {
    if (av->av_seek_frame(format, stream, 0, AVSEEK_FLAG_BACKWARD) < 0) return false;
    // The flush must follow the seek: it drops frames of the old position and lets a decoder that
    // was already drained take packets again.
    av->avcodec_flush_buffers(codec);
    drained = false;
    return true;
  }
};
#endif

}  // namespace

#if BB_HAVE_FFMPEG
struct VideoDecoder::Impl {
  StreamReader reader;
  SwsContext* scaler = nullptr;
  int width = 0, height = 0;
  int64_t next = 0;               // index of the frame the next decode gives
  std::shared_ptr<Texture> last;  // the picture of frame next - 1
  ~Impl() {
    // This body runs before the members are destroyed, so the reader's function table is still
    // there.
    if (reader.av) reader.av->sws_freeContext(scaler);
  }

  std::shared_ptr<Texture> Convert() {
    AVFrame* f = reader.frame;
    // Reuses the scaler while size and format stay the same and replaces it when they change, so a
    // stream that switches size midway still fills the same output.
    scaler = reader.av->sws_getCachedContext(scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), width,
                                             height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!scaler) return nullptr;
    auto texture = std::make_shared<Texture>(width, height, 4);
    uint8_t* dst[4] = {texture->pixels.data(), nullptr, nullptr, nullptr};
    // Bytes per row, at four per pixel: 2560 for a width of 640.
    int dstStride[4] = {width * 4, 0, 0, 0};
    if (reader.av->sws_scale(scaler, f->data, f->linesize, 0, f->height, dst, dstStride) <= 0) return nullptr;
    return texture;
  }
};
#else
struct VideoDecoder::Impl {};
#endif

VideoDecoder::VideoDecoder() : impl_(std::make_unique<Impl>()) {}
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& path, int maxWidth, std::string* error) {
#if BB_HAVE_FFMPEG
  std::unique_ptr<VideoDecoder> d(new VideoDecoder());
  StreamReader& r = d->impl_->reader;
  if (!r.Open(path, AVMEDIA_TYPE_VIDEO, error)) return nullptr;
  AVStream* s = r.format->streams[r.stream];
  // Checked before the division by the width below and before a texture is sized from it.
  if (r.codec->width <= 0 || r.codec->height <= 0) {
    StreamReader::Fail(error, "the picture has no size");
    return nullptr;
  }
  VideoInfo& info = d->info_;
  AVRational rate = r.av->av_guess_frame_rate(r.format, s, nullptr);
  info.frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 30.0;
  if (s->nb_frames > 0) {
    info.frameCount = s->nb_frames;
  } else {
    // The stream's duration counts in its own time base, the container's in AV_TIME_BASE units.
    // For example 128000 at 1/12800 is 10 seconds, which at 25 frames per second gives 250 frames.
    // With neither known the count stays 0, which the player takes as unknown.
    double seconds = s->duration != AV_NOPTS_VALUE          ? static_cast<double>(s->duration) * av_q2d(s->time_base)
                     : r.format->duration != AV_NOPTS_VALUE ? static_cast<double>(r.format->duration) / AV_TIME_BASE
                                                            : 0;
    info.frameCount = static_cast<int64_t>(std::llround(seconds * info.frameRate));
  }
  info.width = r.codec->width;
  info.height = r.codec->height;
  int w = info.width, h = info.height;
  if (maxWidth > 0 && w > maxWidth) {
    // 1920x1080 with a maxWidth of 640 becomes 640x360; a very flat picture keeps at least one
    // row. `info` still tells the size in the file, and a maxWidth of 0 turns scaling off.
    h = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * maxWidth / w)));
    w = maxWidth;
  }
  d->impl_->width = w;
  d->impl_->height = h;
  return d;
#else
  (void)path;
  (void)maxWidth;
  if (error) *error = "this build has no video decoder";
  return nullptr;
#endif
}

std::shared_ptr<Texture> VideoDecoder::Frame(int64_t index) {
#if BB_HAVE_FFMPEG
  if (index < 0) return nullptr;
  Impl& im = *impl_;
  // With next at 5, frame 4 comes from `last`, frame 3 rewinds and decodes 0 to 3, and frame 7
  // decodes 5 to 7 but converts only 7. Stepping backwards therefore costs more the further into
  // the file it happens.
  if (index == im.next - 1 && im.last) return im.last;
  if (index < im.next) {
    if (!im.reader.Rewind()) return nullptr;
    im.next = 0;
  }
  while (im.next <= index) {
    if (!im.reader.Next()) return nullptr;
    ++im.next;
    // The reader has moved on, so the kept picture no longer belongs to next - 1.
    im.last.reset();
  }
  im.last = im.Convert();
  return im.last;
#else
  (void)index;
  return nullptr;
#endif
}

AudioClipPtr DecodeVideoAudio(const std::string& path, double maxSeconds) {
#if BB_HAVE_FFMPEG
  constexpr int kRate = 44100;
  StreamReader r;
  std::string error;
  // The reason is dropped without a log line, as a video without sound is an ordinary case.
  if (!r.Open(path, AVMEDIA_TYPE_AUDIO, &error)) return nullptr;
  const FfmpegApi& av = *r.av;
  SwrContext* swr = nullptr;
  AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
  if (av.swr_alloc_set_opts2(&swr, &mono, AV_SAMPLE_FMT_FLT, kRate, &r.codec->ch_layout, r.codec->sample_fmt,
                             r.codec->sample_rate, 0, nullptr) < 0 ||
      av.swr_init(swr) < 0) {
    av.swr_free(&swr);
    Debug::LogWarning("Video: the sound of " + path + " cannot be converted");
    return nullptr;
  }
  // One float per sample, as the output is mono: 180 seconds make 7938000.
  const size_t limit = static_cast<size_t>(maxSeconds * kRate);
  std::vector<float> samples;
  while (samples.size() < limit && r.Next()) {
    // An upper bound that includes samples the converter still holds. The vector grows by that
    // much, then shrinks to what was really written; a failed conversion adds nothing.
    int room = av.swr_get_out_samples(swr, r.frame->nb_samples);
    if (room <= 0) continue;
    size_t at = samples.size();
    samples.resize(at + static_cast<size_t>(room));
    auto* out = reinterpret_cast<uint8_t*>(samples.data() + at);
    int got = av.swr_convert(swr, &out, room, const_cast<const uint8_t**>(r.frame->extended_data), r.frame->nb_samples);
    samples.resize(at + static_cast<size_t>(std::max(got, 0)));
  }
  av.swr_free(&swr);
  // The loop checks the limit only between frames, so the last one may run past it.
  if (samples.size() > limit) samples.resize(limit);
  if (samples.empty()) return nullptr;
  return AudioClip::Create(path, std::move(samples), kRate);
#else
  (void)path;
  (void)maxSeconds;
  return nullptr;
#endif
}

bool VideoDecodingAvailable() {
#if BB_HAVE_FFMPEG
  return Ffmpeg() != nullptr;
#else
  return false;
#endif
}

std::optional<VideoInfo> ProbeVideoFile(const std::string& path) {
  if (!Readable(path)) return std::nullopt;
  std::string error;
  // Only the info is wanted: it is copied out and the decoder closes again on return.
  if (auto decoder = VideoDecoder::Open(path, 0, &error)) return decoder->info();
  Debug::LogWarning("Video: " + path + " does not decode (" + error + "); it shows as a still");
  return VideoInfo{};
}

// The probe is shared by all players. One that is already prepared keeps its info until it
// prepares again.
void InstallVideoDecoding() { VideoPlayer::probe = ProbeVideoFile; }

}  // namespace bb
