// FFmpeg's libraries are opened on first use: a missing library or function
// is a reason, never a crash.
#include <gtest/gtest.h>

#if BB_HAVE_FFMPEG
#include "platform/engine/video/ffmpeg_library.h"

using namespace bb;

TEST(FfmpegLibrary, OpensTheBuiltVersionsWithEveryFunction) {
  FfmpegApi api;
  std::string error;
  ASSERT_TRUE(LoadFfmpegLibraries(BuiltFfmpegLibraries(), api, error)) << error;
  EXPECT_NE(api.avformat_open_input, nullptr);
  EXPECT_NE(api.swr_convert, nullptr);
  ASSERT_NE(Ffmpeg(), nullptr);
  EXPECT_EQ(Ffmpeg()->avcodec_open2, api.avcodec_open2);
}

TEST(FfmpegLibrary, NamesWhatIsMissing) {
  const FfmpegLibraryNames built = BuiltFfmpegLibraries();
  struct Case {
    const char* what;
    FfmpegLibraryNames names;
    std::string error;  // part of the expected reason
  };
  FfmpegLibraryNames noCodec = built;
  noCodec.codec = "libavcodec.so.0-not-there";
  // Every library named as the utility one: the first format function is not in it.
  FfmpegLibraryNames wrong{built.util, built.util, built.util, built.util, built.util};
  const Case cases[] = {
      {"a library that is not installed", noCodec, "cannot load libavcodec.so.0-not-there"},
      {"a library without the functions", wrong, "av_find_input_format is missing from " + built.util},
  };
  for (const Case& c : cases) {
    FfmpegApi api;
    std::string error;
    EXPECT_FALSE(LoadFfmpegLibraries(c.names, api, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(api.av_strerror, nullptr) << c.what << ": nothing half-loaded is handed out";
  }
}
#endif
