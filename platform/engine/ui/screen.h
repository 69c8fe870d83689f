#pragma once
// The drawable size in pixels. The window writes it on resize; tests set it.
namespace bb {

struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
  static float aspect() { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

}  // namespace bb
