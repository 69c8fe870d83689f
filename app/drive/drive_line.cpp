/*
 * Takes bytes straight from the stream's buffer, so it must set the end and failure bits itself; a
 * last line without a newline still returns true.
 */
#include "app/drive/drive_line.h"

namespace drive {

bool ReadDriveLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buf = in.rdbuf();
  bool any = false;
  for (;;) {
    int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(any ? std::ios::eofbit : std::ios::eofbit | std::ios::failbit);
      return any;
    }
    any = true;
    if (c == '\n') return true;
    if (line.size() <= kMaxDriveLineBytes) line.push_back(static_cast<char>(c));
  }
}

}  // namespace drive
