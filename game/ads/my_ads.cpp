/*
 * Reads the publisher's own ad entries from rows of text fields and picks one to show. The
 * accessors turn an id into a field, a cache path or a priority. IconSprite and HasVideoAD choose
 * among downloaded entries: those waiting for a first show go by priority, and once none wait the
 * draw is random. A choice fills the current... members and takes the id off the first-show list,
 * so calling either of them changes state.
 */
#include "game/ads/my_ads.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/publisher/nuvo.h"
#include "platform/engine/app/application.h"
#include "platform/engine/io/paths.h"

using namespace bb;

namespace {

// Ids start at 1 and row 0 is not reachable: with 3 rows only ids 1 and 2 work. A bad id or a row
// too short gives null. The pointer leads into rows, so it must not outlive a change to them.
const std::string* Field(const std::vector<std::vector<std::string>>& rows, int id, size_t field) {
  if (id <= 0 || static_cast<size_t>(id) >= rows.size() || field >= rows[id].size()) return nullptr;
  return &rows[id][field];
}

// A missing field and an empty one look the same to the caller.
std::string FieldText(const std::vector<std::vector<std::string>>& rows, int id, size_t field) {
  const std::string* f = Field(rows, id, field);
  return f ? *f : std::string();
}

// A missing field matches no value.
bool FieldIs(const std::vector<std::vector<std::string>>& rows, int id, size_t field, const std::string& value) {
  const std::string* f = Field(rows, id, field);
  return f && *f == value;
}

// A priority that is missing or not a decimal number counts as 0.
int FieldPriority(const std::vector<std::vector<std::string>>& rows, int id, size_t field) {
  const std::string* f = Field(rows, id, field);
  if (!f) return 0;
  return ParseDecimalInt(*f).value_or(0);
}

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void Remove(std::vector<int>& ids, int id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }

bool FileExists(const std::string& path) {
  // With the error code, a path that cannot be examined counts as no file instead of throwing.
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// The name depends on the address alone, so entries with the same address share a cached file.
std::string MyADCacheFileName(const std::string& url) { return std::to_string(MyADStableHash(url)); }

MyAds* MyAds::Current() { return Nuvo::Instance ? Nuvo::Instance->myAds.get() : nullptr; }

// The closing slash is needed, as file names are appended directly.
std::string MyAds::ADCachePath() { return Paths::PersistentDataPath() + "/ADCache/"; }

// --- icon entries ---

std::string MyAds::IconADName(int id) const { return FieldText(_iconADss, id, 0); }
bool MyAds::IconADIsGP(int id) const { return FieldIs(_iconADss, id, kIconADLayout.platformField, "GP"); }
bool MyAds::IconADIsIOS(int id) const { return FieldIs(_iconADss, id, kIconADLayout.platformField, "iOS"); }
std::string MyAds::IconADDownloadURL(int id) const { return FieldText(_iconADss, id, kIconADLayout.urlField); }
std::string MyAds::IconADLocalURL(int id) const { return ADCachePath() + MyADCacheFileName(IconADDownloadURL(id)); }
std::string MyAds::IconADStoreURL(int id) const { return FieldText(_iconADss, id, 3); }
bool MyAds::IconADIsSelf(int id) const {
  return FieldIs(_iconADss, id, kIconADLayout.appIdField, Application::identifier());
}
int MyAds::IconADPriority(int id) const { return FieldPriority(_iconADss, id, kIconADLayout.priorityField); }
// The row is checked first, because a path is built even for an unknown id.
bool MyAds::HasDownloadIconAD(int id) const { return Field(_iconADss, id, 0) && FileExists(IconADLocalURL(id)); }

// --- video entries ---

std::string MyAds::VideoADName(int id) const { return FieldText(_videoADss, id, 0); }
bool MyAds::VideoADIsGP(int id) const { return FieldIs(_videoADss, id, kVideoADLayout.platformField, "GP"); }
bool MyAds::VideoADIsIOS(int id) const { return FieldIs(_videoADss, id, kVideoADLayout.platformField, "iOS"); }
bool MyAds::VideoADIsHPAD(int id) const { return FieldIs(_videoADss, id, 2, "1"); }
std::string MyAds::VideoADTitle(int id) const { return FieldText(_videoADss, id, 3); }
std::string MyAds::VideoADDownloadURL(int id) const { return FieldText(_videoADss, id, kVideoADLayout.urlField); }
std::string MyAds::VideoADLocalURL(int id) const {
  return ADCachePath() + MyADCacheFileName(VideoADDownloadURL(id)) + ".mp4";
}
std::string MyAds::VideoADStoreURL(int id) const { return FieldText(_videoADss, id, 5); }
bool MyAds::VideoADIsSelf(int id) const {
  return FieldIs(_videoADss, id, kVideoADLayout.appIdField, Application::identifier());
}
int MyAds::VideoADPriority(int id) const { return FieldPriority(_videoADss, id, kVideoADLayout.priorityField); }
bool MyAds::HasDownloadVideoAD(int id) const { return Field(_videoADss, id, 0) && FileExists(VideoADLocalURL(id)); }

// --- choosing ---

bool MyAds::HasIconAD() const {
  return std::any_of(CurrentPlatformIconADsIDList.begin(), CurrentPlatformIconADsIDList.end(),
                     [this](int id) { return Contains(HasDownloadedIconADsIDList, id); });
}

std::shared_ptr<Texture> MyAds::IconSprite() {
  auto downloaded = [this](int id) { return Contains(HasDownloadedIconADsIDList, id); };
  // Valid ids are positive, so -1 can stand for no choice.
  int chosen = -1;
  // While first-show entries wait, the random branch is not tried, even if none of them is
  // downloaded.
  if (!NeedFirstShowIconADsIDList.empty()) {
    chosen = HighestPriorityID(NeedFirstShowIconADsIDList, downloaded, [this](int id) { return IconADPriority(id); });
  } else if (!CurrentPlatformIconADsIDList.empty()) {
    int count = static_cast<int>(CurrentPlatformIconADsIDList.size());
    // Draws may repeat, so 20 tries can miss: with one of four entries downloaded, about 0.3 % of
    // calls find nothing.
    for (int draw = 0; draw < 20 && chosen < 0; ++draw) {
      int id = CurrentPlatformIconADsIDList[static_cast<size_t>(Random::RangeIntExclusive(0, count))];
      if (downloaded(id)) chosen = id;
    }
  }
  if (chosen < 0) return nullptr;

  currentIconADStoreURL = IconADStoreURL(chosen);
  currentIconADName = IconADName(chosen);
  // Done before the picture is read, so an unreadable file does not keep its id waiting.
  Remove(NeedFirstShowIconADsIDList, chosen);

  return IconTexture(chosen);
}

std::shared_ptr<Texture> MyAds::IconTexture(int id) {
  std::string path = IconADLocalURL(id);
  std::shared_ptr<Texture> texture = iconTextures_.Get(path);
  if (!texture) {
    Debug::LogWarning("MyAds: the icon file " + path + " cannot be read as a picture");
    iconTextures_.Forget(path);  // it may be downloaded again
    return nullptr;
  }
  texture->name = IconADName(id);
  return texture;
}

bool MyAds::HasVideoAD() {
  // Besides answering early, this keeps the random draw below from indexing an empty list.
  if (CurrentPlatformVideoADsIDList.empty()) return false;
  auto downloaded = [this](int id) { return Contains(HasDownloadedVideoADsIDList, id); };
  int chosen = -1;
  if (!NeedFirstShowVideoADsIDList.empty()) {
    chosen = HighestPriorityID(NeedFirstShowVideoADsIDList, downloaded, [this](int id) { return VideoADPriority(id); });
    if (chosen < 0) return false;
  } else {
    int count = static_cast<int>(CurrentPlatformVideoADsIDList.size());
    int draws = 0;
    for (;;) {
      int id = CurrentPlatformVideoADsIDList[static_cast<size_t>(Random::RangeIntExclusive(0, count))];
      ++draws;
      if (downloaded(id)) {
        chosen = id;
        break;
      }
      // Tested after the draw, so count + 1 misses are needed to give up: with 3 entries the
      // fourth miss returns false.
      if (draws > count) return false;
      Debug::Log("a=" + std::to_string(draws) + "<=currVideoAdListCount=" + std::to_string(count));
    }
  }
  // Filled only on success; after a false result these members still describe the earlier choice.
  currentVideoPlayerURL = VideoADLocalURL(chosen);
  currentVideoADName = VideoADName(chosen);
  currentVideoADStoreURL = VideoADStoreURL(chosen);
  currentVideoADTitle = VideoADTitle(chosen);
  isHPAD = VideoADIsHPAD(chosen);
  Remove(NeedFirstShowVideoADsIDList, chosen);
  return true;
}
