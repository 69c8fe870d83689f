/*
 * Converts between Texture and encoded pictures with the stb libraries. Decoding goes from the
 * header to the pixels: Decode refuses an unfit size or a PNG with overlong chunks before it asks
 * stb for the picture, and ReadFile feeds it a whole file. WritePng stores what EncodePng returns.
 * Failure is an empty result or false; the writing side also logs it, the reading side stays
 * silent.
 */
#include "platform/engine/io/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/engine/core/log.h"

namespace bb::ImageCodec {

namespace {
void Append(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}
// Every chunk of a PNG lies within the bytes. The decoder grows its buffer to a
// chunk's declared length before reading it, so a tiny file declaring a 2 GB
// chunk would take 2 GB.
bool PngChunksFit(const std::vector<uint8_t>& b) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() < 8 || !std::equal(kSignature, kSignature + 8, b.begin())) return true;  // not a PNG
  size_t at = 8;
  // A chunk is 12 bytes of length, type and checksum plus its data: an IHDR at 8 with 13 data
  // bytes puts the next chunk at 33. The loop condition keeps the subtraction below from wrapping.
  while (at + 12 <= b.size()) {
    uint64_t length = (uint64_t{b[at]} << 24) | (uint64_t{b[at + 1]} << 16) | (uint64_t{b[at + 2]} << 8) | b[at + 3];
    if (length > b.size() - at - 12) return false;
    bool end = b[at + 4] == 'I' && b[at + 5] == 'E' && b[at + 6] == 'N' && b[at + 7] == 'D';
    at += 12 + static_cast<size_t>(length);
    if (end) return true;
  }
  // Without an IEND the chunks must end exactly at the last byte; 1 to 11 bytes left over are
  // refused.
  return at == b.size();
}

}  // namespace

std::vector<uint8_t> EncodePng(const Texture& t) {
  std::vector<uint8_t> out;
  if (!t.valid() || (t.channels != 3 && t.channels != 4)) {
    Debug::LogError("PNG: cannot encode a texture of " + std::to_string(t.width) + "x" + std::to_string(t.height) +
                    "x" + std::to_string(t.channels));
    return out;
  }
  if (!stbi_write_png_to_func(Append, &out, t.width, t.height, t.channels, t.pixels.data(), t.width * t.channels)) {
    Debug::LogError("PNG: encoding failed");
    // An empty vector is how WritePng learns of the failure.
    out.clear();
  }
  return out;
}

bool ReadSize(const uint8_t* data, size_t size, int& width, int& height) {
  int n = 0;
  if (size == 0 || size > static_cast<size_t>(INT32_MAX)) return false;
  return stbi_info_from_memory(data, static_cast<int>(size), &width, &height, &n) && width > 0 && height > 0;
}

std::optional<Texture> Decode(const std::vector<uint8_t>& bytes, int64_t maxPixels) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return std::nullopt;
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n)) return std::nullopt;
  // The caller says why it got nothing, in its own single log line.
  if (w <= 0 || h <= 0 || static_cast<int64_t>(w) * h > maxPixels || !PngChunksFit(bytes)) return std::nullopt;
  // Grey with alpha (2) is widened to RGBA, plain grey (1) to RGB.
  int want = (n == 2 || n == 4) ? 4 : 3;
  int dw = 0, dh = 0;
  stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &dw, &dh, &n, want);
  if (!data) return std::nullopt;
  // The copy below takes w * h * want bytes, so a picture smaller than its header announced would
  // be read past its end.
  if (dw != w || dh != h) {
    stbi_image_free(data);
    return std::nullopt;
  }
  Texture t(w, h, want);
  std::copy(data, data + t.pixels.size(), t.pixels.begin());
  stbi_image_free(data);
  return t;
}

bool WritePng(const Texture& texture, const std::string& path) {
  std::vector<uint8_t> png = EncodePng(texture);
  if (png.empty()) return false;
  // Write beside the target and rename, so a reader never sees half a file.
  std::string tmp = path + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
      Debug::LogError("PNG: cannot write " + path);
      std::remove(tmp.c_str());
      return false;
    }
  }
  // A rename does not cross file systems, hence the temporary name in the target's own folder.
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    Debug::LogError("PNG: cannot write " + path);
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

// The cap applies to the size declared in the picture's header, not to the length of the file,
// which is read whole first.
std::optional<Texture> ReadFile(const std::string& path, int64_t maxPixels) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return Decode(bytes, maxPixels);
}

}  // namespace bb::ImageCodec
