// MyAds' network side: the two configuration downloads and the download chains
// that fill the cache folder.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>

#include "game/ads/my_ads.h"
#include "platform/engine/app/application.h"
#include "platform/engine/io/http.h"

using namespace bb;

namespace {

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

bool EnsureCacheFolder() {
  std::error_code ec;
  std::filesystem::create_directories(MyAds::ADCachePath(), ec);
  if (ec) Debug::LogWarning("MyAds: cannot create " + MyAds::ADCachePath() + ": " + ec.message());
  return !ec;
}

// An entry counts as downloaded once its file exists, so the file appears
// only complete: written under a temporary name beside it, then renamed.
bool WriteCacheFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  static std::atomic<unsigned> counter{0};
  std::string temp = path + "." + std::to_string(++counter) + ".part";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      Debug::LogWarning("MyAds: cannot write " + temp);
      std::error_code ec;
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Debug::LogWarning("MyAds: cannot store " + path + ": " + ec.message());
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

std::string Failure(const HttpRequest& request) {
  if (request.result == HttpResult::ProtocolError) return "HTTP " + std::to_string(request.responseCode);
  return request.error.empty() ? std::string("connection error") : request.error;
}

}  // namespace

void MyAds::DownloadIconADConfigTxt() {
  if (!iconADConfigURL) return;
  StartCoroutine(IEDownloadIconADConfigTxt(*iconADConfigURL), "IEDownloadIconADConfigTxt");
}

void MyAds::DownloadVideoADConfigTxt() {
  if (!videoADConfigURL) return;
  StartCoroutine(IEDownloadVideoADConfigTxt(*videoADConfigURL), "IEDownloadVideoADConfigTxt");
}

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

void MyAds::ReadIconADConfig() {
  MyADConfigReading r = ReadMyADConfig(
      _iconADTxtData, kIconADLayout, MyADPlatformCode(), Application::identifier(),
      [](int, const std::vector<std::string>& f) {
        return FileExists(ADCachePath() + MyADCacheFileName(f[kIconADLayout.urlField]));
      });
  _iconADs = std::move(r.lines);
  _iconADss = std::move(r.entries);
  CurrentPlatformIconADsIDList = std::move(r.offered);
  HasDownloadedIconADsIDList = std::move(r.downloaded);
  NeedFirstShowIconADsIDList = std::move(r.firstShow);
  Debug::Log("MyAds: icon configuration read, " + std::to_string(CurrentPlatformIconADsIDList.size()) + " offered, " +
             std::to_string(HasDownloadedIconADsIDList.size()) + " in the cache");
  if (!r.complete) {
    Debug::LogWarning("MyAds: icon configuration stops at " + r.stopReason);
    return;
  }
  StartCoroutine(IEDownloadIconADs(), "IEDownloadIconADs");
}

void MyAds::ReadVideoADConfig() {
  MyADConfigReading r = ReadMyADConfig(
      _videoADTxtData, kVideoADLayout, MyADPlatformCode(), Application::identifier(),
      [](int, const std::vector<std::string>& f) {
        return FileExists(ADCachePath() + MyADCacheFileName(f[kVideoADLayout.urlField]) + ".mp4");
      });
  _videoADs = std::move(r.lines);
  _videoADss = std::move(r.entries);
  CurrentPlatformVideoADsIDList = std::move(r.offered);
  HasDownloadedVideoADsIDList = std::move(r.downloaded);
  NeedFirstShowVideoADsIDList = std::move(r.firstShow);
  Debug::Log("MyAds: video configuration read, " + std::to_string(CurrentPlatformVideoADsIDList.size()) +
             " offered, " + std::to_string(HasDownloadedVideoADsIDList.size()) + " in the cache");
  if (!r.complete) {
    Debug::LogWarning("MyAds: video configuration stops at " + r.stopReason);
    return;
  }
  StartCoroutine(IEDownloadVideoADs(), "IEDownloadVideoADs");
}

Routine MyAds::IEDownloadIconADs() {
  for (;;) {
    int id = HighestPriorityID(
        CurrentPlatformIconADsIDList, [this](int i) { return !Contains(HasDownloadedIconADsIDList, i); },
        [this](int i) { return IconADPriority(i); });
    if (id < 0) co_return;
    if (!EnsureCacheFolder()) co_return;
    std::string url = IconADDownloadURL(id);
    std::string path = IconADLocalURL(id);
    auto request = Http::Get(url);
    co_await WaitForRequest(request);
    if (request->result != HttpResult::Success) {
      Debug::Log("MyAds: icon " + std::to_string(id) + " not downloaded (" + Failure(*request) + ")");
      co_return;
    }
    // A body that is no image would be fetched again and again: the chain ends instead.
    std::optional<Texture> texture = request->texture();
    if (!texture || !WriteCacheFile(path, ImageCodec::EncodePng(*texture)) || !FileExists(path)) {
      Debug::LogWarning("MyAds: icon " + std::to_string(id) + " from " + url + " could not be stored");
      co_return;
    }
    // A newer reading may have renumbered the entries meanwhile.
    if (IconADDownloadURL(id) == url && !Contains(HasDownloadedIconADsIDList, id))
      HasDownloadedIconADsIDList.push_back(id);
    else if (IconADDownloadURL(id) != url)
      co_return;
    Debug::Log("MyAds: icon " + std::to_string(id) + " downloaded");
  }
}

Routine MyAds::IEDownloadVideoADs() {
  for (;;) {
    int id = HighestPriorityID(
        CurrentPlatformVideoADsIDList, [this](int i) { return !Contains(HasDownloadedVideoADsIDList, i); },
        [this](int i) { return VideoADPriority(i); });
    if (id < 0) co_return;
    if (!EnsureCacheFolder()) co_return;
    std::string url = VideoADDownloadURL(id);
    std::string path = VideoADLocalURL(id);
    auto request = Http::Get(url);
    co_await WaitForRequest(request);
    if (request->result != HttpResult::Success) {
      Debug::Log("MyAds: video " + std::to_string(id) + " not downloaded (" + Failure(*request) + ")");
      co_return;
    }
    if (!WriteCacheFile(path, request->body) || !FileExists(path)) co_return;
    if (VideoADDownloadURL(id) == url && !Contains(HasDownloadedVideoADsIDList, id))
      HasDownloadedVideoADsIDList.push_back(id);
    else if (VideoADDownloadURL(id) != url)
      co_return;
    Debug::Log("MyAds: video " + std::to_string(id) + " downloaded");
  }
}
