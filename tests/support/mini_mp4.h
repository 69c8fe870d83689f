#pragma once
// The smallest file that counts as a whole MP4 download: a file type box and
// a movie box holding `tag`. It does not play; tests that play use real files.
#include <cstdint>
#include <string>

namespace bbtest {

inline std::string MiniMp4(const std::string& tag) {
  auto box = [](const char* type, const std::string& payload) {
    uint32_t n = static_cast<uint32_t>(8 + payload.size());
    std::string out{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                    static_cast<char>(n)};
    return out + type + payload;
  };
  return box("ftyp", std::string("isom\0\0\0\0", 8)) + box("moov", tag);
}

}  // namespace bbtest
