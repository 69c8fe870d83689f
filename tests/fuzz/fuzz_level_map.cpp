// Map files of the level scenes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "scenes/level/level_map.h"

// Parses the bytes as a map and queries the cells of one that is accepted.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  LevelMap map;
  std::string error;
  if (ParseLevelMap(std::string(reinterpret_cast<const char*>(data), size), map, error)) {
    // Runs from -1 to the size inclusive, so At also gets indices one outside each edge: height 3
    // gives rows -1 to 3.
    for (int r = -1; r <= map.height(); ++r)
      for (int c = -1; c <= map.width(); ++c) (void)IsWalkable(map.At(r, c));
    (void)map.CellCenter(0, 0);
  }
  return 0;
}
