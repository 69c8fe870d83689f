#pragma once
// Reading drive-mode lines with a bound: a command is a short JSON object, and
// an endless line must not take the memory with it.
#include <cstddef>
#include <istream>
#include <string>

namespace drive {

inline constexpr size_t kMaxDriveLineBytes = 1 << 20;

// Like std::getline, but keeps at most kMaxDriveLineBytes + 1 bytes of the line
// and drops the rest up to its end, so an over-long line is still one line
// (ExecuteLine refuses it).
bool ReadDriveLine(std::istream& in, std::string& line);

}  // namespace drive
