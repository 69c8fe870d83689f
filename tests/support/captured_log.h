#pragma once
// Looking through the log lines a test world captured.
#include <string>
#include <string_view>

#include "platform/engine/core/log.h"

namespace bbtest {

// Some captured log line holds `part`.
inline bool LogHas(std::string_view part) {
  for (const bb::LogLine& l : bb::Debug::Captured())
    if (l.text.find(part) != std::string::npos) return true;
  return false;
}

}  // namespace bbtest
