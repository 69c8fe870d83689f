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
};

namespace ShareSheet {
void Share(const ShareRequest& request);
// The same with a picture attached (the file of the last such share stays readable).
void ShareWithFile(const ShareRequest& request, const std::string& filePath);
const std::string& lastFilePath();
const std::optional<ShareRequest>& lastRequest();
// What the share put on the clipboard (also kept when there is no window clipboard).
const std::string& clipboardText();
void Reset();
}  // namespace ShareSheet

}  // namespace bb
