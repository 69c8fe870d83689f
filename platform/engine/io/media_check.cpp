/*
 * Checks that an MP4 is whole by walking its top-level boxes, from memory or from a file. Both
 * entry points supply a small read callback to the same walker, which reads box headers and skips
 * the contents, so damage inside a box goes unnoticed.
 */
#include "platform/engine/io/media_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace bb {

namespace {

uint64_t BigEndian(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
  return v;
}

// Walks the top-level boxes through `read(offset, buffer, count)`, which
// gives the bytes read.
template <class Read>
bool WalkBoxes(uint64_t size, Read&& read) {
  uint64_t at = 0;
  bool first = true, movie = false;
  while (at < size) {
    uint8_t head[16];
    // Asks for 16 bytes to cover a long header, but 8 are enough, since the last box may be that
    // short.
    if (size - at < 8 || read(at, head, 16) < 8) return false;
    uint64_t boxSize = BigEndian(head, 4);
    uint64_t headerSize = 8;
    if (boxSize == 1) {
      if (size - at < 16) return false;
      boxSize = BigEndian(head + 8, 8);
      headerSize = 16;
    } else if (boxSize == 0) {
      boxSize = size - at;  // to the end of the file
    }
    // Comparing with the bytes left avoids overflow in at + boxSize, and the lower bound makes the
    // walk advance. With a 24-byte ftyp and a 100-byte moov, 124 bytes pass, while 120 fail
    // because 100 exceeds the remaining 96.
    if (boxSize < headerSize || boxSize > size - at) return false;
    if (first && std::memcmp(head + 4, "ftyp", 4) != 0) return false;
    if (std::memcmp(head + 4, "moov", 4) == 0) movie = true;
    first = false;
    at += boxSize;
  }
  // Empty input leaves `first` true and so fails.
  return !first && movie;
}

}  // namespace

bool IsCompleteMp4(const uint8_t* data, size_t size) {
  return WalkBoxes(size, [&](uint64_t at, uint8_t* out, size_t count) {
    size_t n = static_cast<size_t>(std::min<uint64_t>(count, size - at));
    std::memcpy(out, data + at, n);
    return n;
  });
}

bool IsCompleteMp4File(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!f || std::fseek(f.get(), 0, SEEK_END) != 0) return false;
  long end = std::ftell(f.get());
  if (end < 0) return false;
  return WalkBoxes(static_cast<uint64_t>(end), [&](uint64_t at, uint8_t* out, size_t count) -> size_t {
    if (std::fseek(f.get(), static_cast<long>(at), SEEK_SET) != 0) return 0;
    return std::fread(out, 1, count, f.get());
  });
}

}  // namespace bb
