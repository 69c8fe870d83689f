#pragma once
// JSON that comes from outside the process (files, servers, the drive mode).
// Depth and size are checked before parsing: nested values are walked
// recursively later (dump, compare, copy), so a deep value would overflow the
// stack, and a huge one would stall the frame that parses it.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace bb {

struct JsonLimits {
  size_t maxBytes = 1 << 20;
  int maxDepth = 64;
};

// Nesting depth of arrays and objects, strings skipped; -1 once it passes `limit`.
int JsonDepth(std::string_view text, int limit);

// The parsed value, or nothing with `error` saying why ("too big", "nested too
// deep", "not valid JSON"). Never throws.
// " at line L, column C" of the first syntax fault in `text` (1-based), or "" when it parses.
std::string WhereJsonBreaks(std::string_view text);
std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, const JsonLimits& limits = {},
                                               std::string* error = nullptr);

// Up to `maxBytes + 1` bytes of a file (one more than allowed, so a parse can
// tell "too big"); nothing when it cannot be opened.
std::optional<std::string> ReadFileHead(const std::string& path, size_t maxBytes);

// At most `maxChars` of a text from outside, for a log line.
std::string LogExcerpt(std::string_view text, size_t maxChars = 64);

}  // namespace bb
