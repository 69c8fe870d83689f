#pragma once
// Pictures read from files, decoded once per file and off the main thread:
// Preload starts the decode on its own thread, Get waits for it (normally long
// done). A file replaced since (another size or time) is decoded again.
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/io/image.h"

namespace bb {

class ImageFileCache {
 public:
  explicit ImageFileCache(int64_t maxPixels = kMaxImagePixels) : maxPixels_(maxPixels) {}
  void Preload(const std::string& path);
  // The decoded file, or nothing when it cannot be read or is no picture within the cap.
  std::shared_ptr<Texture> Get(const std::string& path);
  // A picture already decoded elsewhere (a download) for the file now at `path`.
  void Put(const std::string& path, std::shared_ptr<Texture> texture);
  void Forget(const std::string& path) { entries_.erase(path); }

 private:
  struct Stamp {
    uintmax_t size = 0;
    std::filesystem::file_time_type time{};
    bool operator==(const Stamp&) const = default;
  };
  struct Entry {
    Stamp stamp;
    std::shared_future<std::shared_ptr<Texture>> texture;
  };
  static Stamp StampOf(const std::string& path);

  int64_t maxPixels_;
  std::map<std::string, Entry> entries_;
};

}  // namespace bb
