// deps: bb_io bb_core
// Preference-store set latency (full vs normal sync), the level end's saves
// (thirteen keys in one frame, one by one or as one batch) and a loopback GET round trip.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/io/http.h"
#include "platform/engine/io/key_value_file.h"
#include "platform/engine/io/prefs.h"
#include "support/test_http_server.h"

namespace {

std::string StoreFile(const char* tag) {
  auto dir = std::filesystem::temp_directory_path() / ("bb_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return (dir / (std::string(tag) + ".sqlite")).string();
}

// One upsert per iteration; reports median and 99th percentile in microseconds.
void BM_PrefSet(benchmark::State& state) {
  bool full = state.range(0) != 0;
  std::string file = StoreFile(full ? "full" : "normal");
  bb::KeyValueFile store;
  store.Open(file, full);
  std::vector<double> us;
  int i = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    store.Set("key" + std::to_string(i % 64), static_cast<int64_t>(i));
    ++i;
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  if (!us.empty()) {
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
  }
  state.counters["sets_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  store.Close();
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}
BENCHMARK(BM_PrefSet)->Arg(1)->Arg(0)->ArgName("fullSync")->Iterations(2000)->UseRealTime();

// The thirteen keys a pass or a game over writes in one frame (the guns'
// reserves, the kill count, the pass count, stars), full sync; median and 99th
// percentile per frame in microseconds. batch:1 in one PlayerPrefs::Batch;
// warm:1 a store that an earlier session wrote and closed (the game's case after
// its first run), warm:0 a new file.
void BM_LevelEndSaves(benchmark::State& state) {
  const bool batch = state.range(0) != 0, warm = state.range(1) != 0;
  std::string file = StoreFile(batch ? (warm ? "batch_warm" : "batch") : "each");
  auto levelEnd = [&](int round) {
    std::optional<bb::PlayerPrefs::Batch> saves;
    if (batch) saves.emplace();
    for (int k = 0; k < 13; ++k) bb::PlayerPrefs::SetInt("levelEndKey" + std::to_string(k), round + k);
  };
  if (warm) {
    bb::PlayerPrefs::Open(file);
    for (int round = 0; round < 20; ++round) levelEnd(round);
    bb::PlayerPrefs::Close();
  }
  bb::PlayerPrefs::Open(file);
  std::vector<double> us;
  int round = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    levelEnd(round++);
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  // The slowest ones in session order: a checkpoint or a growing journal shows where it falls.
  std::vector<size_t> order(us.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return us[a] > us[b]; });
  if (!order.empty()) state.counters["slowest_at"] = static_cast<double>(order[0]);
  std::sort(us.begin(), us.end());
  if (!us.empty()) {
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
    state.counters["max_us"] = us.back();
  }
  bb::PlayerPrefs::Close();
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}
// 100 level ends: about what one session's journal room holds (kJournalRoom).
BENCHMARK(BM_LevelEndSaves)
    ->ArgNames({"batch", "warm"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(100)
    ->UseRealTime();
// A long session on a warm store: 2 000 level ends, past the journal's room and past SQLite's
// checkpoint at 1 000 journal pages.
BENCHMARK(BM_LevelEndSaves)->ArgNames({"batch", "warm"})->Args({1, 1})->Iterations(2000)->UseRealTime();

void BM_PrefGet(benchmark::State& state) {
  std::string file = StoreFile("get");
  bb::KeyValueFile store;
  store.Open(file);
  for (int i = 0; i < 64; ++i) store.Set("key" + std::to_string(i), static_cast<int64_t>(i));
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.Get("key" + std::to_string(i++ % 64)));
  store.Close();
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}
BENCHMARK(BM_PrefGet);

// Get, worker thread, loopback server, publication on the "main thread".
void BM_LoopbackGet(benchmark::State& state) {
  bb::TestHttpServer server;
  server.Start();
  server.ServeText("/time", "ok");
  std::string url = server.Url("/time");
  for (auto _ : state) {
    auto r = bb::Http::Get(url);
    while (!r->isDone) {
      bb::Http::DeliverCompleted();
      if (!r->isDone) std::this_thread::yield();
    }
    if (r->result != bb::HttpResult::Success) state.SkipWithError("request failed");
  }
}
BENCHMARK(BM_LoopbackGet)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
