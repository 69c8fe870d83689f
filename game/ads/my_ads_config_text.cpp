/*
 * Turns a configuration text into lists of entry ids and supplies the pure helpers around it:
 * integer parsing, choice by priority, the platform code and the string hash. ReadMyADConfig
 * splits the text into lines and each line into fields, and the line index becomes the entry id,
 * so an id is valid only for the text it was read from. Reading stops at the first line that is
 * too short or whose needed priority does not parse, and what was gathered before it is still
 * returned. No state is kept between calls.
 */
#include "game/ads/my_ads_config_text.h"

#include <cctype>
#include <charconv>
#include <limits>

namespace {

// Empty parts are kept, so field positions stay fixed: "a", two tabs and "b" give three parts, and
// an empty text gives one empty part, not none.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(separator, start);
    if (at == std::string::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

bool IsBlank(std::string_view line) {
  for (char c : line)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

std::optional<int> ParseDecimalInt(std::string_view text) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // from_chars would itself accept a minus sign, so this check is what refuses "--5" as well as
  // "1.5" and "1,000".
  for (char c : text)
    if (c < '0' || c > '9') return std::nullopt;
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

int HighestPriorityID(const std::vector<int>& ids, const std::function<bool(int)>& take,
                      const std::function<int(int)>& priority) {
  int best = -1;
  int bestPriority = 0;
  for (int id : ids) {
    if (!take(id)) continue;
    int p = priority(id);
    // The test on best lets the first accepted id in whatever its priority, even a negative one.
    // With priorities 5, 9 and 9 for ids 1, 2 and 3 the result is 2.
    if (best < 0 || p > bestPriority) {
      best = id;
      bestPriority = p;
    }
  }
  return best;
}

const char* MyADPlatformCode() {
#if defined(BB_PLATFORM_IOS)
  return "iOS";
#else
  return "GP";
#endif
}

int32_t MyADStableHash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (char c : text) {
    // The cast makes the result the same whether char is signed or not. The hash names files that
    // outlive the run, so changing it would orphan the existing cache.
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

MyADConfigReading ReadMyADConfig(const std::string& text, const MyADConfigLayout& layout,
                                 const std::string& platformCode, const std::string& ownAppId,
                                 const std::function<bool(int, const std::vector<std::string>&)>& isDownloaded) {
  MyADConfigReading r;
  r.lines = Split(text, '\n');
  // One slot per line, so an id indexes lines and entries alike; the header and blank lines keep
  // an empty field list.
  r.entries.resize(r.lines.size());
  if (r.lines.size() < 2) {
    r.complete = true;  // only a header: nothing offered
    return r;
  }
  for (size_t id = 1; id < r.lines.size(); ++id) {
    const std::string& line = r.lines[id];
    // A trailing line break (or a stray blank line) is not an entry.
    if (IsBlank(line)) continue;
    std::vector<std::string> fields = Split(line, '\t');
    if (fields.size() < layout.fieldCount) {
      r.stopReason = "line " + std::to_string(id) + " has " + std::to_string(fields.size()) + " fields";
      return r;
    }
    fields.resize(layout.fieldCount);
    // Stored before the filters: entries of another platform or of this very game can be looked up
    // by id but enter no list, and their priority is not parsed, so a bad one there does not end
    // the reading.
    r.entries[id] = fields;
    if (fields[layout.appIdField] == ownAppId) continue;
    if (fields[layout.platformField] != platformCode) continue;
    std::optional<int> priority = ParseDecimalInt(fields[layout.priorityField]);
    if (!priority) {
      r.stopReason = "line " + std::to_string(id) + " has priority \"" + fields[layout.priorityField] + "\"";
      return r;
    }
    int entryId = static_cast<int>(id);
    // The three lists are independent. Priority 150 puts an entry in offered and firstShow, 100 in
    // offered only, and 0 in neither, though a cached file still lists it as downloaded.
    if (*priority > 0) r.offered.push_back(entryId);
    if (isDownloaded && isDownloaded(entryId, fields)) r.downloaded.push_back(entryId);
    if (*priority > 100) r.firstShow.push_back(entryId);
  }
  r.complete = true;
  return r;
}
