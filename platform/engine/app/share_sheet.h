#pragma once
// The native share sheet. On the desktop a share puts its text (and link) on
// the clipboard and writes a log line; the last request stays readable.
#include <optional>
#include <string>

namespace bb {

struct ShareRequest {
  std::string text;
  std::string subject;
  std::string url;
  std::string filePath;  // a picture to attach (empty: none)
};

namespace ShareSheet {
void Share(const ShareRequest& request);
const std::optional<ShareRequest>& lastRequest();
// What the share put on the clipboard (also kept when there is no window clipboard).
const std::string& clipboardText();
void Reset();
}  // namespace ShareSheet

}  // namespace bb
