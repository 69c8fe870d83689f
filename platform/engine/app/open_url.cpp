/*
 * Hands an address to the system browser after checking its form. OpenURL calls IsAllowedUrl, then
 * the replacement launcher if one is set, else LaunchXdgOpen, and stores the address only when
 * that succeeds. The launcher and the last address are process-wide.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "platform/engine/app/application.h"
#include "platform/engine/core/log.h"

namespace bb::Application {

namespace {

std::function<bool(const std::string&)> gLauncher;
std::string gLastOpened;

std::string SchemeOf(const std::string& url) {
  size_t colon = url.find(':');
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = url.substr(0, colon);
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
      }))
    return {};
  return scheme;
}

// fork twice so that no child is left to reap; xdg-open gets the address as argv[1].
bool LaunchXdgOpen(const std::string& url) {
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // The middle process exits at once, so the wait below is short and the grandchild is adopted
    // by the system. True therefore means the second fork worked; the browser's own exit status is
    // not seen here.
    pid_t grandchild = fork();
    if (grandchild == 0) {
      int devnull = open("/dev/null", O_RDWR);
      if (devnull >= 0) {
        dup2(devnull, 0);
        dup2(devnull, 1);
        dup2(devnull, 2);
      }
      const char* argv[] = {"xdg-open", url.c_str(), nullptr};
      execvp(argv[0], const_cast<char* const*>(argv));
      // Reached when execvp fails. _exit skips the parent's exit handlers and buffered output,
      // which the forked copy must not run or flush a second time.
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  // A signal can interrupt the wait, so it is repeated on EINTR.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool IsAllowedUrl(const std::string& url) {
  // No whitespace or control characters: an address is one token.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  std::string scheme = SchemeOf(url);
  if (scheme == "http" || scheme == "https")
    return url.size() > scheme.size() + 3 && url.compare(scheme.size(), 3, "://") == 0;
  return scheme == "market" || scheme == "itms-apps";
}

bool OpenURL(const std::string& url) {
  if (!IsAllowedUrl(url)) {
    std::string scheme = SchemeOf(url);
    Debug::LogWarning("OpenURL: refused an address" +
                      (scheme.empty() ? std::string() : " of scheme \"" + scheme + "\""));
    return false;
  }
  bool ok = gLauncher ? gLauncher(url) : LaunchXdgOpen(url);
  if (!ok) {
    Debug::LogError("OpenURL: could not start the browser");
    return false;
  }
  gLastOpened = url;
  return true;
}

void SetUrlLauncher(std::function<bool(const std::string&)> launcher) { gLauncher = std::move(launcher); }
const std::string& lastOpenedUrl() { return gLastOpened; }

}  // namespace bb::Application
