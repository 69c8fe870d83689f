#pragma once
// Writes small MP4 files for tests: a picture that changes from frame to frame
// and, when asked, a tone. Needs FFmpeg's encoders (false without them).
#include <string>

namespace bb {

struct TestVideoFormat {
  int width = 64, height = 36;
  int frameRate = 10;
  int frames = 10;
  double soundSeconds = 0;  // 0: no sound stream
};

// Frame i is a flat grey of brightness 20 + 20 * i (capped at 235), so tests can tell frames apart.
bool WriteTestVideo(const std::string& path, const TestVideoFormat& format);

}  // namespace bb
