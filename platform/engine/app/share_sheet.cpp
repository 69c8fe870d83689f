/*
 * Joins a share's text and link, offers them to the window's clipboard and keeps the request, the
 * joined text and the last file path in globals until Reset.
 */
#include "platform/engine/app/share_sheet.h"

#include "platform/engine/app/platform_hooks.h"
#include "platform/engine/core/log.h"

namespace bb::ShareSheet {

namespace {
std::optional<ShareRequest> gLast;
std::string gClipboard;
std::string gFile;
}  // namespace

void Share(const ShareRequest& request) {
  gLast = request;
  gClipboard = request.text;
  // The space goes in only when there is text before the link: "Hi" and "x" give "Hi x", while a
  // link alone stays as it is.
  if (!request.url.empty()) gClipboard += (gClipboard.empty() ? "" : " ") + request.url;
  bool copied = PlatformHooks::SetClipboardText(gClipboard);
  Debug::Log(std::string("Share: \"") + request.subject + "\"" +
             (copied ? " copied to the clipboard" : " kept (no clipboard without a window)"));
}

void ShareWithFile(const ShareRequest& request, const std::string& filePath) {
  gFile = filePath;
  Share(request);
  Debug::Log("Share: attached " + filePath);
}

const std::string& lastFilePath() { return gFile; }

const std::optional<ShareRequest>& lastRequest() { return gLast; }
const std::string& clipboardText() { return gClipboard; }
void Reset() {
  gLast.reset();
  gClipboard.clear();
  gFile.clear();
}

}  // namespace bb::ShareSheet
