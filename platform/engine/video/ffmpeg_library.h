#pragma once
// FFmpeg's libraries, opened with dlopen the first time a video is decoded
// rather than linked: they pull in more than a hundred shared libraries, which
// would cost every start of the game before its first frame. Only built when
// the build found FFmpeg's headers.
#include <string>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace bb {

// Every FFmpeg function the decoder calls, by library.
#define BB_FFMPEG_FUNCTIONS(X)            \
  X(util, av_strerror)                    \
  X(util, av_log_set_level)               \
  X(util, av_frame_alloc)                 \
  X(util, av_frame_free)                  \
  X(util, av_dict_set)                    \
  X(util, av_dict_free)                   \
  X(format, av_find_input_format)         \
  X(format, avformat_open_input)          \
  X(format, avformat_find_stream_info)    \
  X(format, av_find_best_stream)          \
  X(format, avformat_close_input)         \
  X(format, av_read_frame)                \
  X(format, av_seek_frame)                \
  X(format, av_guess_frame_rate)          \
  X(codec, avcodec_alloc_context3)        \
  X(codec, avcodec_free_context)          \
  X(codec, avcodec_parameters_to_context) \
  X(codec, avcodec_open2)                 \
  X(codec, av_packet_alloc)               \
  X(codec, av_packet_free)                \
  X(codec, av_packet_unref)               \
  X(codec, avcodec_send_packet)           \
  X(codec, avcodec_receive_frame)         \
  X(codec, avcodec_flush_buffers)         \
  X(scale, sws_getCachedContext)          \
  X(scale, sws_scale)                     \
  X(scale, sws_freeContext)               \
  X(resample, swr_alloc_set_opts2)        \
  X(resample, swr_init)                   \
  X(resample, swr_free)                   \
  X(resample, swr_get_out_samples)        \
  X(resample, swr_convert)

struct FfmpegApi {
#define BB_FFMPEG_POINTER(lib, name) decltype(&::name) name = nullptr;
  BB_FFMPEG_FUNCTIONS(BB_FFMPEG_POINTER)
#undef BB_FFMPEG_POINTER
};

// The file names to open, one per library.
struct FfmpegLibraryNames {
  std::string util, format, codec, scale, resample;
};
// The names of the versions the game was built against (for example "libavformat.so.59").
FfmpegLibraryNames BuiltFfmpegLibraries();

// Opens the named libraries and finds every function; false with the library
// or function that is missing in `error`. Libraries once opened stay open.
bool LoadFfmpegLibraries(const FfmpegLibraryNames& names, FfmpegApi& api, std::string& error);

// The built versions, opened on the first call (one log line when they cannot be);
// null when they cannot, with the reason in `error`.
const FfmpegApi* Ffmpeg(std::string* error = nullptr);

}  // namespace bb
