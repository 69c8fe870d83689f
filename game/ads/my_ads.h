#pragma once
// The publisher's own promotions: reads the icon and video configuration
// texts, keeps the entries offered on this device, downloads their icons and
// videos one after another (highest priority first) into the cache folder,
// and hands out one entry at a time for display. Reached through
// Nuvo::Instance->myAds.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/ads/my_ads_config_text.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/io/image.h"
#include "platform/engine/io/image_file_cache.h"

class MyAds : public bb::Component {
 public:
  bool isFirstLogin = true;
  std::string currentVideoADStoreURL;
  std::string currentVideoADName;
  std::string currentVideoADTitle;
  std::string currentVideoPlayerURL;
  bool isHPAD = true;
  std::vector<int> CurrentPlatformVideoADsIDList;
  std::vector<int> HasDownloadedVideoADsIDList;
  std::vector<int> NeedFirstShowVideoADsIDList;
  std::string currentIconADStoreURL;
  std::string currentIconADName;
  std::vector<int> CurrentPlatformIconADsIDList;
  std::vector<int> HasDownloadedIconADsIDList;
  std::vector<int> NeedFirstShowIconADsIDList;
  std::string version;
  bool showIconAD = false;
  bool showVideoAD = false;
  std::optional<std::string> iconADConfigURL;
  std::optional<std::string> videoADConfigURL;
  std::string _iconADTxtData;
  std::vector<std::string> _iconADs;
  std::vector<std::vector<std::string>> _iconADss;
  std::string _videoADTxtData;
  std::vector<std::string> _videoADs;
  std::vector<std::vector<std::string>> _videoADss;

  // The MyAds of the channel configuration, or nothing.
  static MyAds* Current();

  void DownloadIconADConfigTxt();
  void DownloadVideoADConfigTxt();

  bool HasIconAD() const;
  // The next icon (and its store address and name in the current fields);
  // nothing when no downloaded icon can be chosen or its file does not decode.
  std::shared_ptr<bb::Texture> IconSprite();
  // The cached icon of an entry, decoded once per file; nothing (and a log
  // line) when it cannot be read or decoded.
  std::shared_ptr<bb::Texture> IconTexture(int id);
  // Chooses the next video; true when one is found and the current fields are set.
  bool HasVideoAD();

  std::string IconADName(int id) const;
  bool IconADIsGP(int id) const;
  bool IconADIsIOS(int id) const;
  std::string IconADDownloadURL(int id) const;
  std::string IconADLocalURL(int id) const;
  std::string IconADStoreURL(int id) const;
  bool IconADIsSelf(int id) const;
  int IconADPriority(int id) const;
  bool HasDownloadIconAD(int id) const;

  std::string VideoADName(int id) const;
  bool VideoADIsGP(int id) const;
  bool VideoADIsIOS(int id) const;
  bool VideoADIsHPAD(int id) const;
  std::string VideoADTitle(int id) const;
  std::string VideoADDownloadURL(int id) const;
  std::string VideoADLocalURL(int id) const;
  std::string VideoADStoreURL(int id) const;
  bool VideoADIsSelf(int id) const;
  int VideoADPriority(int id) const;
  bool HasDownloadVideoAD(int id) const;

  // "<persistent data>/ADCache/".
  static std::string ADCachePath();
  // Icons are small: a bigger picture is refused from its header.
  static constexpr int64_t kMaxIconPixels = 1024 * 1024;

 private:
  bb::Routine IEDownloadIconADConfigTxt(std::string url);
  bb::Routine IEDownloadVideoADConfigTxt(std::string url);
  bb::Routine IEDownloadIconADs();
  bb::Routine IEDownloadVideoADs();
  void ReadIconADConfig();
  void ReadVideoADConfig();

  // Before the first download of the run, none in flight yet.
  void RemoveUnfinishedDownloadsOnce();

  bb::ImageFileCache iconTextures_{kMaxIconPixels};
  bool partFilesRemoved_ = false;
};

// The cache file name of a download address: its stable hash in decimal.
std::string MyADCacheFileName(const std::string& url);
