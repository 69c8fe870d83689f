#pragma once
// Images in memory and as PNG. Rows run top to bottom; channels are 3 (RGB)
// or 4 (RGBA), one byte each.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bb {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<uint8_t> pixels;  // width * height * channels bytes

  Texture() = default;
  Texture(int w, int h, int c) : width(w), height(h), channels(c), pixels(static_cast<size_t>(w) * h * c) {}
  bool valid() const {
    return width > 0 && height > 0 && pixels.size() == static_cast<size_t>(width) * height * channels;
  }
};

// The largest picture decoded: the size is read from the header first, so a
// small file declaring a huge picture is refused before any memory is taken.
inline constexpr int64_t kMaxImagePixels = 4096 * 4096;

namespace ImageCodec {
// PNG bytes of a 3- or 4-channel texture; empty on an invalid texture.
std::vector<uint8_t> EncodePng(const Texture& texture);
// Decodes PNG or JPEG bytes, keeping the file's own channel count (grey becomes
// RGB); nothing when the header declares more than `maxPixels`.
std::optional<Texture> Decode(const std::vector<uint8_t>& bytes, int64_t maxPixels = kMaxImagePixels);
// Width and height from the header alone.
bool ReadSize(const uint8_t* data, size_t size, int& width, int& height);
// Writes the texture as PNG, replacing the file; false (and a log line) on failure.
bool WritePng(const Texture& texture, const std::string& path);
std::optional<Texture> ReadFile(const std::string& path, int64_t maxPixels = kMaxImagePixels);
}  // namespace ImageCodec

}  // namespace bb
