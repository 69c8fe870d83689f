#pragma once
// A picture in memory (RGBA8), e.g. a downloaded icon.
#include <cstdint>
#include <string>
#include <vector>

namespace bb {

struct Texture {
  std::string name;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4
};

}  // namespace bb
