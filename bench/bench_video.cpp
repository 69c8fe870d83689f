// deps: bb_video bb_ui bb_audio bb_io bb_core
// Cost of the promotion video panel: opening a file, decoding and scaling one
// picture while it plays (a 640x360 file at 30 frames per second), and
// decoding its sound once.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/engine/video/video_decoder.h"
#include "support/test_video_file.h"

namespace {

// A 3 s file written once and removed at exit.
struct BenchFile {
  std::string path =
      (std::filesystem::temp_directory_path() / ("bb_bench_video_" + std::to_string(::getpid()) + ".mp4")).string();
  BenchFile() { bb::WriteTestVideo(path, {640, 360, 30, 90, 3.0}); }
  ~BenchFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
};

const std::string& File() {
  static const BenchFile file;
  return file.path;
}

void BM_OpenVideo(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(bb::VideoDecoder::Open(File()));
}
BENCHMARK(BM_OpenVideo)->Unit(benchmark::kMicrosecond);

// One picture per played frame, looping through the file as the panel does.
void BM_NextPicture(benchmark::State& state) {
  auto decoder = bb::VideoDecoder::Open(File(), static_cast<int>(state.range(0)));
  if (!decoder) {
    state.SkipWithError("no video decoder in this build");
    return;
  }
  int64_t frame = 0, count = decoder->info().frameCount;
  for (auto _ : state) {
    benchmark::DoNotOptimize(decoder->Frame(frame));
    frame = (frame + 1) % count;
  }
}
BENCHMARK(BM_NextPicture)->Arg(640)->Arg(320)->Unit(benchmark::kMicrosecond);

void BM_DecodeSound(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(bb::DecodeVideoAudio(File()));
}
BENCHMARK(BM_DecodeSound)->Unit(benchmark::kMillisecond);

}  // namespace
