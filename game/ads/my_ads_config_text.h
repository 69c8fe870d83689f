#pragma once
// Reading of the self-promotion configuration texts (icon and video lists):
// lines, a header, entries by line number, tab-separated fields, the
// platform filter and the self-skip. Pure functions, so the rules can be
// tested without a server.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Where the fields of one kind of entry sit.
struct MyADConfigLayout {
  size_t fieldCount;     // fewer fields end the reading
  size_t platformField;  // "GP" or "iOS"
  size_t urlField;       // download source; names the cache file
  size_t appIdField;     // the promoted game's application identifier
  size_t priorityField;
};

inline constexpr MyADConfigLayout kIconADLayout{7, 1, 2, 4, 5};
inline constexpr MyADConfigLayout kVideoADLayout{9, 1, 4, 6, 7};

struct MyADConfigReading {
  std::vector<std::string> lines;
  std::vector<std::vector<std::string>> entries;  // by entry id; [0], the header, holds nothing
  std::vector<int> offered;
  std::vector<int> downloaded;
  std::vector<int> firstShow;
  bool complete = false;   // read to its end: the download chain may start
  std::string stopReason;  // why it ended early, for the log
};

// `isDownloaded(id, fields)` tells whether the entry's cache file exists.
MyADConfigReading ReadMyADConfig(const std::string& text, const MyADConfigLayout& layout,
                                 const std::string& platformCode, const std::string& ownAppId,
                                 const std::function<bool(int, const std::vector<std::string>&)>& isDownloaded);

// The id of `ids` (list order) that passes `take` with the highest priority;
// only a strictly higher one replaces the best, so the earliest wins ties. -1: none.
int HighestPriorityID(const std::vector<int>& ids, const std::function<bool(int)>& take,
                      const std::function<int(int)>& priority);

// A decimal integer with an optional sign and surrounding white space; no
// fraction, no group separators, within int's range.
std::optional<int> ParseDecimalInt(std::string_view text);

// The platform code of this build: "iOS" on iPhone builds, else "GP" (Android
// and the desktop, which counts as the editor).
const char* MyADPlatformCode();

// A stable 32-bit string hash (FNV-1a), as a signed number: the cache file name.
int32_t MyADStableHash(std::string_view text);
