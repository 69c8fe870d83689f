// MyAds' network side: the two configuration downloads and the download chains
// that fill the cache folder.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "game/ads/my_ads.h"
#include "platform/engine/app/application.h"
#include "platform/engine/io/http.h"
#include "platform/engine/io/media_check.h"

using namespace bb;

namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The error_code overload reports a missing or unreadable path as false instead of throwing; a
// folder of that name does not count either.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool EnsureCacheFolder() {
  std::error_code ec;
  std::filesystem::create_directories(MyAds::ADCachePath(), ec);
  if (ec) Debug::LogWarning("MyAds: cannot create " + MyAds::ADCachePath() + ": " + ec.message());
  // Success is judged by the error code, because create_directories also returns false when the
  // folder is already there.
  return !ec;
}

// Downloads are written beside their cache file under a temporary name and
// renamed once whole and checked, so a cache file is always complete.
std::string PartFileName(const std::string& path) {
  // The number keeps two downloads of the same address in one run from writing into the same file,
  // for example "123.1.part" and "123.2.part".
  static std::atomic<unsigned> counter{0};
  return path + "." + std::to_string(++counter) + ".part";
}

bool CommitCacheFile(const std::string& temp, const std::string& path) {
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    // Logged before the removal below, which overwrites ec. Whether the rename works or not, the
    // temporary name is given up here.
    Debug::LogWarning("MyAds: cannot store " + path + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

// Temporary files of downloads that a killed process left behind.
void RemovePartFiles() {
  // A cache folder that does not exist yet sets ec, so the loop body never runs and nothing is
  // logged.
  std::error_code ec;
  int removed = 0;
  for (auto it = std::filesystem::directory_iterator(MyAds::ADCachePath(), ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    // extension() looks at the last dot only, so "123.mp4.4.part" is removed while "123.mp4"
    // stays.
    if (it->path().extension() != ".part") continue;
    std::error_code ignored;
    removed += std::filesystem::remove(it->path(), ignored) ? 1 : 0;
  }
  if (removed > 0) Debug::Log("MyAds: removed " + std::to_string(removed) + " unfinished downloads");
}

// A cached video counts only when it is a whole MP4; anything else (an older
// cut or wrong download) is removed, so it is fetched again.
bool HasWholeVideo(const std::string& path) {
  // A missing file is the normal case before the first download, so it returns without the
  // warning.
  if (!FileExists(path)) return false;
  if (IsCompleteMp4File(path)) return true;
  Debug::LogWarning("MyAds: the cached video " + path + " is not a whole MP4; removed");
  std::error_code ec;
  std::filesystem::remove(path, ec);
  return false;
}

// Gives the reason for a log line: the status code when the server answered with an error, such as
// "HTTP 404", otherwise the request's own text or a general phrase when that is empty.
std::string Failure(const HttpRequest& request) {
  if (request.result == HttpResult::ProtocolError) return "HTTP " + std::to_string(request.responseCode);
  return request.error.empty() ? std::string("connection error") : request.error;
}

}  // namespace

// Both configuration downloads call this, and the second call may come while the first one's chain
// is writing its temporary file. The flag keeps that file from being deleted under it.
void MyAds::RemoveUnfinishedDownloadsOnce() {
  if (partFilesRemoved_) return;
  partFilesRemoved_ = true;
  RemovePartFiles();
}

void MyAds::DownloadIconADConfigTxt() {
  RemoveUnfinishedDownloadsOnce();
  if (!iconADConfigURL) return;
  StartCoroutine(IEDownloadIconADConfigTxt(*iconADConfigURL), "IEDownloadIconADConfigTxt");
}

void MyAds::DownloadVideoADConfigTxt() {
  RemoveUnfinishedDownloadsOnce();
  if (!videoADConfigURL) return;
  StartCoroutine(IEDownloadVideoADConfigTxt(*videoADConfigURL), "IEDownloadVideoADConfigTxt");
}

// The address is taken by value because the coroutine outlives the call that started it. On
// failure it returns before touching any field, so an earlier reading stays in use.
Routine MyAds::IEDownloadIconADConfigTxt(std::string url) {
  auto request = Http::Get(url);
  co_await WaitForRequest(request);
  if (request->result != HttpResult::Success) {
    Debug::Log("MyAds: icon configuration not downloaded (" + Failure(*request) + ")");
    co_return;
  }
  _iconADTxtData = request->text();
  ReadIconADConfig();
}

Routine MyAds::IEDownloadVideoADConfigTxt(std::string url) {
  auto request = Http::Get(url);
  co_await WaitForRequest(request);
  if (request->result != HttpResult::Success) {
    Debug::Log("MyAds: video configuration not downloaded (" + Failure(*request) + ")");
    co_return;
  }
  _videoADTxtData = request->text();
  ReadVideoADConfig();
}

// Replaces the whole earlier reading without a co_await in between, so a chain waiting for its
// request resumes to find either the old lists or the new ones, not a mixture. Ids may then mean
// other entries, which is why the chains compare addresses after waiting.
void MyAds::ReadIconADConfig() {
  MyADConfigReading r =
      ReadMyADConfig(_iconADTxtData, kIconADLayout, MyADPlatformCode(), Application::identifier(),
                     [](int, const std::vector<std::string>& f) {
                       // During the reading _iconADss still holds the previous entries, so the
                       // path is built from the fields passed in rather than looked up by id.
                       return FileExists(ADCachePath() + MyADCacheFileName(f[kIconADLayout.urlField]));
                     });
  _iconADs = std::move(r.lines);
  _iconADss = std::move(r.entries);
  CurrentPlatformIconADsIDList = std::move(r.offered);
  HasDownloadedIconADsIDList = std::move(r.downloaded);
  // Decoded now on their own threads, so the first show does not decode on the frame.
  for (int id : HasDownloadedIconADsIDList) iconTextures_.Preload(IconADLocalURL(id));
  NeedFirstShowIconADsIDList = std::move(r.firstShow);
  Debug::Log("MyAds: icon configuration read, " + std::to_string(CurrentPlatformIconADsIDList.size()) + " offered, " +
             std::to_string(HasDownloadedIconADsIDList.size()) + " in the cache");
  // A reading that stopped early keeps its lists, so icons already cached can still be chosen, but
  // it starts no new downloads.
  if (!r.complete) {
    Debug::LogWarning("MyAds: icon configuration stops at " + r.stopReason);
    return;
  }
  StartCoroutine(IEDownloadIconADs(), "IEDownloadIconADs");
}

void MyAds::ReadVideoADConfig() {
  MyADConfigReading r =
      ReadMyADConfig(_videoADTxtData, kVideoADLayout, MyADPlatformCode(), Application::identifier(),
                     [](int, const std::vector<std::string>& f) {
                       // This check can delete: a cached file that is not a whole MP4 is removed
                       // while the text is being read. The entry then stays out of the downloaded
                       // list, and the chain fetches it again if it is offered.
                       return HasWholeVideo(ADCachePath() + MyADCacheFileName(f[kVideoADLayout.urlField]) + ".mp4");
                     });
  _videoADs = std::move(r.lines);
  _videoADss = std::move(r.entries);
  CurrentPlatformVideoADsIDList = std::move(r.offered);
  HasDownloadedVideoADsIDList = std::move(r.downloaded);
  NeedFirstShowVideoADsIDList = std::move(r.firstShow);
  Debug::Log("MyAds: video configuration read, " + std::to_string(CurrentPlatformVideoADsIDList.size()) + " offered, " +
             std::to_string(HasDownloadedVideoADsIDList.size()) + " in the cache");
  if (!r.complete) {
    Debug::LogWarning("MyAds: video configuration stops at " + r.stopReason);
    return;
  }
  StartCoroutine(IEDownloadVideoADs(), "IEDownloadVideoADs");
}

// Chooses afresh from the current lists in each round until no offered icon is left or a step
// fails. With offered ids 1, 2 and 3 at priorities 50, 150 and 80, and 2 already cached, it
// fetches 3 and then 1.
Routine MyAds::IEDownloadIconADs() {
  for (;;) {
    int id = HighestPriorityID(
        CurrentPlatformIconADsIDList, [this](int i) { return !Contains(HasDownloadedIconADsIDList, i); },
        [this](int i) { return IconADPriority(i); });
    if (id < 0) co_return;
    if (!EnsureCacheFolder()) co_return;
    // Address and path are fixed before the wait, because afterwards the same id may belong to
    // another entry.
    std::string url = IconADDownloadURL(id);
    std::string path = IconADLocalURL(id);
    // Capped, streamed to a temporary file and decoded on the worker: the frame only renames.
    HttpOptions options;
    options.kind = HttpBodyKind::Image;
    options.expect = HttpExpect::Image;
    options.maxImagePixels = kMaxIconPixels;
    options.bodyFile = PartFileName(path);
    auto request = Http::Get(url, options);
    co_await WaitForRequest(request);
    // A body that is no image would be fetched again and again: the chain ends instead.
    if (request->result != HttpResult::Success) {
      Debug::Log("MyAds: icon " + std::to_string(id) + " not downloaded (" + Failure(*request) + ")");
      co_return;
    }
    // Without this exit the id would stay unlisted and be chosen again at once, downloading the
    // same icon in an endless loop.
    if (!CommitCacheFile(options.bodyFile, path)) co_return;
    // Stored by path, not by id, so the decoded picture is filed correctly even when the entries
    // were renumbered. It comes before the listing, so an id is not listed ahead of its picture.
    iconTextures_.Put(path, request->image);
    // A newer reading may have renumbered the entries meanwhile.
    if (IconADDownloadURL(id) == url && !Contains(HasDownloadedIconADsIDList, id))
      HasDownloadedIconADsIDList.push_back(id);
    else if (IconADDownloadURL(id) != url)
      co_return;
    // Also reached when a newer reading had already listed the same entry; the loop then simply
    // moves on to the next one.
    Debug::Log("MyAds: icon " + std::to_string(id) + " downloaded");
  }
}

// The same chain as for icons, but with no pixel limit and no decoded copy to keep: only the file
// is stored. It runs independently of the icon chain, so a failure here does not stop the icons.
Routine MyAds::IEDownloadVideoADs() {
  for (;;) {
    int id = HighestPriorityID(
        CurrentPlatformVideoADsIDList, [this](int i) { return !Contains(HasDownloadedVideoADsIDList, i); },
        [this](int i) { return VideoADPriority(i); });
    if (id < 0) co_return;
    if (!EnsureCacheFolder()) co_return;
    std::string url = VideoADDownloadURL(id);
    std::string path = VideoADLocalURL(id);
    // A video counts only when its length matches and it is a whole MP4 (checked on the worker).
    HttpOptions options;
    options.kind = HttpBodyKind::Video;
    options.expect = HttpExpect::Mp4;
    options.bodyFile = PartFileName(path);
    auto request = Http::Get(url, options);
    co_await WaitForRequest(request);
    if (request->result != HttpResult::Success) {
      Debug::Log("MyAds: video " + std::to_string(id) + " not downloaded (" + Failure(*request) + ")");
      co_return;
    }
    if (!CommitCacheFile(options.bodyFile, path)) co_return;
    // Three outcomes are possible. Same address and not listed: the id is recorded. Same address
    // but already listed by a newer reading: the chain goes on. Another address: the id now names
    // a different entry, so the file stays in the cache without being listed here and this chain
    // ends.
    if (VideoADDownloadURL(id) == url && !Contains(HasDownloadedVideoADsIDList, id))
      HasDownloadedVideoADsIDList.push_back(id);
    else if (VideoADDownloadURL(id) != url)
      co_return;
    Debug::Log("MyAds: video " + std::to_string(id) + " downloaded");
  }
}
