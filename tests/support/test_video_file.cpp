/*
 * Encodes a small MP4 with FFmpeg for tests: grey frames that brighten step by step and, if asked
 * for, a 440 Hz tone. Write sets up the container and its encoders, writes the header, then pushes
 * the pictures and after them the sound through Drain, and closes with the trailer. WriteTestVideo
 * logs a failed write; in a build without FFmpeg it just returns false.
 */
#include "support/test_video_file.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/core/log.h"

#if BB_HAVE_FFMPEG
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}
#endif

namespace bb {

#if BB_HAVE_FFMPEG
namespace {

// Owns the codec context only; the stream belongs to the format context and goes with it.
struct Encoder {
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  ~Encoder() { avcodec_free_context(&codec); }
};

// Sends one frame and writes out every packet the encoder has ready. A null frame flushes the
// encoder, which must happen once per stream before the trailer or the last packets are lost.
bool Drain(AVFormatContext* out, Encoder& e, AVFrame* frame) {
  if (avcodec_send_frame(e.codec, frame) < 0) return false;
  AVPacket* packet = av_packet_alloc();
  bool ok = true;
  while (ok) {
    int rc = avcodec_receive_packet(e.codec, packet);
    // EAGAIN means the encoder wants another frame first, EOF that a flush is complete; neither is
    // an error.
    if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) break;
    if (rc < 0) {
      ok = false;
      break;
    }
    // The muxer may pick its own stream time base when the header is written, so encoder
    // timestamps have to be converted.
    av_packet_rescale_ts(packet, e.codec->time_base, e.stream->time_base);
    packet->stream_index = e.stream->index;
    ok = av_interleaved_write_frame(out, packet) >= 0;
  }
  av_packet_free(&packet);
  return ok;
}

bool OpenEncoder(AVFormatContext* out, Encoder& e, AVCodecID id, const std::function<void(AVCodecContext*)>& setup) {
  const AVCodec* codec = avcodec_find_encoder(id);
  if (!codec) return false;
  e.stream = avformat_new_stream(out, nullptr);
  e.codec = avcodec_alloc_context3(codec);
  if (!e.stream || !e.codec) return false;
  setup(e.codec);
  // MP4 keeps codec setup data in its header, not in the packets, and the encoder must know this
  // before it is opened. The parameters are copied after opening, when that data exists.
  if (out->oformat->flags & AVFMT_GLOBALHEADER) e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (avcodec_open2(e.codec, codec, nullptr) < 0) return false;
  e.stream->time_base = e.codec->time_base;
  return avcodec_parameters_from_context(e.stream->codecpar, e.codec) >= 0;
}

bool Write(const std::string& path, const TestVideoFormat& format) {
  av_log_set_level(AV_LOG_QUIET);
  AVFormatContext* out = nullptr;
  if (avformat_alloc_output_context2(&out, nullptr, "mp4", path.c_str()) < 0 || !out) return false;
  // Declared before the encoders, so on every return they are freed first and the file and format
  // context last.
  struct Closer {
    AVFormatContext* f;
    ~Closer() {
      if (f->pb) avio_closep(&f->pb);
      avformat_free_context(f);
    }
  } closer{out};

  Encoder video, sound;
  if (!OpenEncoder(out, video, AV_CODEC_ID_MPEG4, [&](AVCodecContext* c) {
        c->width = format.width;
        c->height = format.height;
        c->time_base = AVRational{1, format.frameRate};
        c->framerate = AVRational{format.frameRate, 1};
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->gop_size = 5;
        c->bit_rate = 400000;
      }))
    return false;
  bool withSound = format.soundSeconds > 0;
  if (withSound && !OpenEncoder(out, sound, AV_CODEC_ID_AAC, [](AVCodecContext* c) {
        c->sample_rate = 44100;
        c->sample_fmt = AV_SAMPLE_FMT_FLTP;
        AVChannelLayout mono = AV_CHANNEL_LAYOUT_MONO;
        av_channel_layout_copy(&c->ch_layout, &mono);
        c->bit_rate = 64000;
        c->time_base = AVRational{1, 44100};
      }))
    return false;
  if (avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE) < 0) return false;
  if (avformat_write_header(out, nullptr) < 0) return false;

  AVFrame* frame = av_frame_alloc();
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = format.width;
  frame->height = format.height;
  bool ok = av_frame_get_buffer(frame, 0) >= 0;
  for (int i = 0; ok && i < format.frames; ++i) {
    // The encoder may still hold the previous picture's buffer, so it must not be overwritten in
    // place.
    ok = av_frame_make_writable(frame) >= 0;
    // Each frame has its own brightness up to the cap: frame 0 is 20, frame 10 is 220, and from
    // frame 11 on it stays at 235.
    auto luma = static_cast<uint8_t>(std::min(235, 20 + 20 * i));
    for (int y = 0; ok && y < format.height; ++y)
      std::fill_n(frame->data[0] + y * frame->linesize[0], format.width, luma);
    // Both colour planes are half size each way in 4:2:0, and 128 is neutral, leaving pure grey.
    for (int p = 1; ok && p < 3; ++p)
      for (int y = 0; y < format.height / 2; ++y)
        std::fill_n(frame->data[p] + y * frame->linesize[p], format.width / 2, 128);
    // Counted in units of one frame, the encoder's time base.
    frame->pts = i;
    ok = ok && Drain(out, video, frame);
  }
  av_frame_free(&frame);
  ok = ok && Drain(out, video, nullptr);

  if (ok && withSound) {
    AVFrame* a = av_frame_alloc();
    a->format = AV_SAMPLE_FMT_FLTP;
    a->sample_rate = 44100;
    av_channel_layout_copy(&a->ch_layout, &sound.codec->ch_layout);
    a->nb_samples = sound.codec->frame_size > 0 ? sound.codec->frame_size : 1024;
    ok = av_frame_get_buffer(a, 0) >= 0;
    const auto total = static_cast<int64_t>(format.soundSeconds * 44100);
    // Only whole frames are sent, so the sound can run slightly over: one second at 1024 samples a
    // frame takes 44 frames, or 45056 samples. Using at + s keeps the sine unbroken across frames.
    for (int64_t at = 0; ok && at < total; at += a->nb_samples) {
      ok = av_frame_make_writable(a) >= 0;
      auto* samples = reinterpret_cast<float*>(a->data[0]);
      for (int s = 0; s < a->nb_samples; ++s)
        samples[s] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 440.0 * static_cast<double>(at + s) / 44100));
      a->pts = at;
      ok = ok && Drain(out, sound, a);
    }
    av_frame_free(&a);
    ok = ok && Drain(out, sound, nullptr);
  }
  // The trailer is written even if encoding failed, but success needs both.
  return av_write_trailer(out) >= 0 && ok;
}

}  // namespace
#endif

bool WriteTestVideo(const std::string& path, const TestVideoFormat& format) {
#if BB_HAVE_FFMPEG
  if (Write(path, format)) return true;
  Debug::LogWarning("WriteTestVideo: cannot write " + path);
  return false;
#else
  (void)path;
  (void)format;
  return false;
#endif
}

}  // namespace bb
