/*
 * Formats floats with std::to_chars, whose decimal point ignores the locale, and integers with
 * std::to_string.
 */
#include "game/level/number_text.h"

#include <charconv>

std::string NumberText(float v) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

std::string NumberText(int v) { return std::to_string(v); }
