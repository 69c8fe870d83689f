/*
 * Guards JSON text from outside and reports on it when it fails. ParseBoundedJson runs the cheap
 * checks first, length and then the bracket scan of JsonDepth, and only then builds a value.
 * ReadFileHead supplies text that may run one byte over the limit so the length check can notice.
 * The functions share no state, and WhereJsonBreaks parses the text again to place a fault.
 */
#include "platform/engine/io/bounded_json.h"

#include <fstream>

namespace bb {

int JsonDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // An escaped quote such as \" must not end the string, or brackets inside it would be
      // counted.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    switch (c) {
      case '"': inString = true; break;
      case '[':
      case '{':
        if (++depth > limit) return -1;
        if (depth > deepest) deepest = depth;
        break;
      case ']':
      case '}':
        // Stray closers stop at zero, so they cannot lower the count for brackets that follow; the
        // parser rejects them later.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return deepest;
}

std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, const JsonLimits& limits, std::string* error) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return std::nullopt;
  };
  if (text.size() > limits.maxBytes) return fail("too big");
  if (JsonDepth(text, limits.maxDepth) < 0) return fail("nested too deep");
  // With exceptions turned off, a syntax fault comes back as a discarded value.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) return fail("not valid JSON");
  return json;
}

std::string WhereJsonBreaks(std::string_view text) {
  size_t byte = 0;
  try {
    nlohmann::json parsed = nlohmann::json::parse(text);
    (void)parsed;
    return "";
  } catch (const nlohmann::json::parse_error& e) {
    byte = e.byte;  // 1-based: the character the parser stopped at
  } catch (const nlohmann::json::exception&) {
    return "";  // a number too large for a double: no place to point at
  }
  if (byte == 0) return "";
  size_t line = 1, column = 1;
  for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return " at line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::optional<std::string> ReadFileHead(const std::string& path, size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(maxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A short file sets the end and fail bits but not the bad bit, so it still counts as read and
  // gcount gives its length.
  if (in.bad()) return std::nullopt;
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

std::string LogExcerpt(std::string_view text, size_t maxChars) {
  std::string out;
  for (char c : text.substr(0, maxChars)) {
    auto u = static_cast<unsigned char>(c);
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (text.size() > maxChars) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace bb
