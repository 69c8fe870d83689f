#pragma once
// The real game as a child process in drive mode: JSON lines in on its
// standard input, answers read from its standard output with a time-out.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace bbtest {

class GameProcess {
 public:
  // boneblast play --headless --drive - plus `args`; with `window`, the window instead (on SDL's
  // offscreen driver when there is no display).
  explicit GameProcess(const std::vector<std::string>& args, bool window = false) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      int devnull = ::open("/dev/null", O_WRONLY);
      ::dup2(devnull, 2);
      for (int fd : {in[0], in[1], out[0], out[1], devnull}) ::close(fd);
      if (window && !::getenv("DISPLAY")) ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
      std::vector<std::string> all = {BB_GAME_BINARY, "play", "--drive", "-"};
      if (!window) all.insert(all.begin() + 2, "--headless");
      all.insert(all.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (auto& a : all) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    in_ = in[1];
    out_ = out[0];
    ::signal(SIGPIPE, SIG_IGN);
  }
  ~GameProcess() {
    if (pid_ > 0 && !exited_) Kill();
    if (in_ >= 0) ::close(in_);
    if (out_ >= 0) ::close(out_);
  }
  bool started() const { return pid_ > 0; }

  void Send(const std::string& line) {
    std::string l = line + "\n";
    (void)!::write(in_, l.data(), l.size());
  }
  // The next answer line, or nothing after `seconds`.
  std::optional<nlohmann::json> Read(double seconds = 30) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      size_t nl = buffer_.find('\n');
      if (nl != std::string::npos) {
        std::string line = buffer_.substr(0, nl);
        buffer_.erase(0, nl + 1);
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;  // not an answer (a log line on standard output)
        return j;
      }
      int left =
          static_cast<int>(std::chrono::duration<double, std::milli>(end - std::chrono::steady_clock::now()).count());
      if (left <= 0) return std::nullopt;
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, left) <= 0) continue;
      char chunk[4096];
      ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer_.append(chunk, static_cast<size_t>(n));
    }
  }
  // Sends a command and reads its answer.
  std::optional<nlohmann::json> Ask(const std::string& line, double seconds = 30) {
    Send(line);
    return Read(seconds);
  }
  void Kill() {
    ::kill(pid_, SIGKILL);
    Wait(10);
  }
  // The exit status (-1: still running after `seconds`, then killed).
  int Wait(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
      pid_t r = ::waitpid(pid_, &status, WNOHANG);
      if (r == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      ::usleep(2000);
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    exited_ = true;
    return -1;
  }

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  bool exited_ = false;
  std::string buffer_;
};

// Consent, the two free guns, the pause panel: the look sliders are live.
inline bool OpenLookSliders(GameProcess& g) {
  // The consent panel shows only until it has been answered once (an earlier run may have).
  if (auto a = g.Ask(R"({"cmd":"until","name":"EnterBtn","prop":"active","equals":true,"timeout":1})");
      a && (*a)["ok"].get<bool>())
    g.Ask(R"({"cmd":"click","name":"EnterBtn"})");
  for (const char* line :
       {R"({"cmd":"until","name":"chooseWeaponABtn","prop":"active","equals":true,"timeout":15})",
        R"({"cmd":"click","name":"chooseWeaponABtn"})", R"({"cmd":"click","name":"chooseWeaponBBtn"})",
        R"({"cmd":"click","name":"CloseChooseWeaponBtn"})", R"({"cmd":"frames","n":3})",
        R"({"cmd":"click","name":"pauseBtn"})",
        R"({"cmd":"until","name":"lookSlider","prop":"active","equals":true,"timeout":10})"}) {
    auto a = g.Ask(line);
    if (!a || !(*a)["ok"].get<bool>()) return false;
  }
  return true;
}

}  // namespace bbtest
