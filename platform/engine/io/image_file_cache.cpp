/*
 * Keeps a shared future of the decoded picture and a stamp of the file for each path; Get goes
 * through Preload, so both notice a changed file. entries_ has no lock, so calls must not overlap.
 */
#include "platform/engine/io/image_file_cache.h"

namespace bb {

ImageFileCache::Stamp ImageFileCache::StampOf(const std::string& path) {
  std::error_code ec;
  Stamp s;
  s.size = std::filesystem::file_size(path, ec);
  // A missing file gets the empty stamp, so its null result is kept until a file appears.
  if (ec) return {};
  s.time = std::filesystem::last_write_time(path, ec);
  return s;
}

void ImageFileCache::Preload(const std::string& path) {
  Stamp stamp = StampOf(path);
  auto it = entries_.find(path);
  if (it != entries_.end() && it->second.stamp == stamp) return;
  int64_t cap = maxPixels_;
  // Overwriting an entry whose decode still runs waits for it: the last future from std::async
  // blocks when destroyed.
  entries_[path] = {stamp, std::async(std::launch::async, [path, cap]() -> std::shared_ptr<Texture> {
                             std::optional<Texture> t = ImageCodec::ReadFile(path, cap);
                             return t ? std::make_shared<Texture>(std::move(*t)) : nullptr;
                           }).share()};
}

std::shared_ptr<Texture> ImageFileCache::Get(const std::string& path) {
  Preload(path);
  return entries_[path].texture.get();
}

// The file must already be in place, as its stamp is taken now.
void ImageFileCache::Put(const std::string& path, std::shared_ptr<Texture> texture) {
  std::promise<std::shared_ptr<Texture>> done;
  done.set_value(std::move(texture));
  entries_[path] = {StampOf(path), done.get_future().share()};
}

}  // namespace bb
