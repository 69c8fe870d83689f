// deps: bb_core
// Start-up of the real game, from outside: each launch is a fresh process of the
// built boneblast, timed from just before posix_spawn to the moment its
// "first frame" line (--report-first-frame, printed after the first frame is
// presented) reaches the pipe. Needs a display: run under xvfb-run, e.g.
//   taskset -c 1 xvfb-run -a -s "-screen 0 1920x1080x24" bench/bench_startup
// Launches inherit the affinity, so the whole process runs on the cores given.
// BB_GAME_BINARY=<path> times another build of the game (a before/after pair).
//   BM_ExecToExit/version:                 `--version`: library loading and static set-up only
//   BM_ExecToFirstFrame/map:0/warm:1: the home screen, data folder (and its texture cache) from an earlier launch
//                                     that left the consent unanswered: the consent panel shows
//   BM_ExecToFirstFrame/map:0/warm:2: the same with the consent accepted (a returning player): the health notice
//   BM_ExecToFirstFrame/map:0/warm:0: a new, empty data folder every launch (textures made, consent shown)
//   BM_ExecToFirstFrame/map:1/warm:1: straight into "MazeWall"
// Counters: median, min and max in milliseconds over the iterations.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the game with `args` until `marker` shows on its stdout (or, with an
// empty marker, until it exits); the seconds from spawn, or < 0 with `error`.
double Launch(const std::vector<std::string>& args, const std::string& marker, std::string& error) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return error = "no pipe", -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const char* game = std::getenv("BB_GAME_BINARY");
  std::vector<std::string> all{game && *game ? game : BB_GAME_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const auto t0 = std::chrono::steady_clock::now();
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (rc != 0) {
    close(out[0]);
    return error = "cannot start " + all[0], -1;
  }
  double seconds = -1;
  std::string seen;
  char buf[512];
  pollfd p{out[0], POLLIN, 0};
  while (poll(&p, 1, 30000) > 0) {
    const ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    seen.append(buf, static_cast<size_t>(n));
    if (!marker.empty() && seen.find(marker) != std::string::npos) {
      seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      break;
    }
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (marker.empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0)
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (seconds < 0) error = "the game gave no \"" + marker + "\" line (exit status " + std::to_string(status) + ")";
  return seconds;
}

void Report(benchmark::State& state, std::vector<double> ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["min_ms"] = ms.front();
  state.counters["max_ms"] = ms.back();
}

fs::path DataFolder(const std::string& tag) {
  fs::path dir = fs::temp_directory_path() / ("bb_bench_startup_" + std::to_string(getpid()) + "_" + tag);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace

static void BM_ExecToExit(benchmark::State& state) {
  std::vector<double> ms;
  for (auto _ : state) {
    std::string error;
    const double s = Launch({"--version"}, "", error);
    if (s < 0) return state.SkipWithError(error.c_str());
    state.SetIterationTime(s);
    ms.push_back(s * 1000);
  }
  Report(state, ms);
}
BENCHMARK(BM_ExecToExit)->Name("BM_ExecToExit/version")->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// The consent panel's "Accept", pressed through the drive mode in a headless run.
bool AcceptConsent(const fs::path& data, std::string& error) {
  const fs::path script = data / "accept.jsonl";
  FILE* f = std::fopen(script.c_str(), "w");
  if (!f) return error = "cannot write " + script.string(), false;
  std::fputs(
      "{\"cmd\":\"until\",\"name\":\"EnterBtn\",\"prop\":\"active\",\"equals\":true,\"timeout\":5}\n"
      "{\"cmd\":\"click\",\"name\":\"EnterBtn\"}\n{\"cmd\":\"quit\"}\n",
      f);
  std::fclose(f);
  return Launch({"play", "--headless", "--data-dir", data.string(), "--drive", script.string()}, "", error) >= 0;
}

// map: 0 the home screen, 1 "MazeWall"; warm: 0 a new data folder each time, 1 the folder of an
// earlier launch, 2 the same with the consent accepted.
static void BM_ExecToFirstFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    return state.SkipWithError("no display: run under xvfb-run");
  const bool map = state.range(0) != 0, warm = state.range(1) != 0;
  const fs::path dir =
      DataFolder(std::string(map ? "map" : "home") + (warm ? "_warm" + std::to_string(state.range(1)) : "_fresh"));
  auto args = [&](const fs::path& data) {
    std::vector<std::string> a{"play", "--frames", "1", "--report-first-frame", "--data-dir", data.string()};
    if (map) a.insert(a.end(), {"--map", "MazeWall"});
    return a;
  };
  std::string error;
  if (state.range(1) == 2 && !AcceptConsent(dir, error)) return state.SkipWithError(error.c_str());
  if (warm && Launch(args(dir), "first frame", error) < 0) return state.SkipWithError(error.c_str());
  std::vector<double> ms;
  int n = 0;
  for (auto _ : state) {
    const fs::path data = warm ? dir : dir / std::to_string(n++);
    const double s = Launch(args(data), "first frame", error);
    if (s < 0) return state.SkipWithError(error.c_str());
    state.SetIterationTime(s);
    ms.push_back(s * 1000);
  }
  Report(state, ms);
  fs::remove_all(dir);
}
BENCHMARK(BM_ExecToFirstFrame)
    ->ArgNames({"map", "warm"})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({0, 0})
    ->Args({1, 1})
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
