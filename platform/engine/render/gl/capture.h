#pragma once
// Frame capture: the current back buffer as RGBA rows (top row first), and PNG encoding.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/core/math.h"

namespace bb {

struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, top row first

  bool empty() const { return width <= 0 || height <= 0; }
  // (x, y) from the top-left; out-of-range reads give transparent black.
  Color Pixel(int x, int y) const;
};

// Reads the back buffer before it is swapped (needs a current context).
FrameImage CaptureFrame(int width, int height);
// Empty when the image is empty or encoding fails.
std::vector<uint8_t> EncodePng(const FrameImage& image);
// False (and one log line) when the file cannot be written; an existing file is
// only replaced once the new one is complete.
bool WritePng(const FrameImage& image, const std::string& path);

}  // namespace bb
