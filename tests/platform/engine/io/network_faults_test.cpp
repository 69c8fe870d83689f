// What a hostile or broken server can do to a request: each ends as a failure
// with a reason, within its deadline, holding no more memory than its cap, and
// the frame only ever moves finished results.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/engine/io/engine_settings.h"
#include "platform/engine/io/http.h"
#include "platform/engine/io/image.h"
#include "support/mini_mp4.h"
#include "support/test_folder.h"
#include "support/test_http_server.h"

namespace bb {
namespace {

using Steady = std::chrono::steady_clock;

// Resident memory of this process in bytes.
int64_t ResidentBytes() {
  long pages = 0, resident = 0;
  // Linux keeps these counts in pages; the second number is the resident part. If the file cannot
  // be read, the result is 0.
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
  std::fclose(f);
  // Counts a page as 4096 bytes, so 1000 resident pages give 4,096,000.
  return static_cast<int64_t>(resident) * 4096;
}

struct Outcome {
  double longestFrameMs = 0;  // the main-thread step that publishes results
  // Time from the call to Await until the request was done or the wait gave up.
  double seconds = 0;
};

// Publishes results until the request is done, timing each publishing step.
Outcome Await(const std::shared_ptr<HttpRequest>& r, double wallSeconds = 10) {
  Outcome run;
  auto start = Steady::now();
  // The loop also ends when the wall time runs out, so callers that need a finished request must
  // check isDone themselves.
  while (!r->isDone && Steady::now() - start < std::chrono::duration<double>(wallSeconds)) {
    auto t0 = Steady::now();
    // Publishes directly, without a world or frames, so the time measured is that of delivery
    // alone.
    Http::DeliverCompleted();
    run.longestFrameMs =
        std::max(run.longestFrameMs, std::chrono::duration<double, std::milli>(Steady::now() - t0).count());
    // The pause lies outside the timed part and does not count as frame time.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  run.seconds = std::chrono::duration<double>(Steady::now() - start).count();
  return run;
}

// A PNG whose header declares a huge picture over a tiny body.
std::string ImageBomb(uint32_t w, uint32_t h) {
  Texture t(1, 1, 3);
  auto png = ImageCodec::EncodePng(t);
  std::string s(png.begin(), png.end());
  // Width and height follow the 8-byte signature and the chunk's length and type, highest byte
  // first. A width of 49407 becomes 0, 0, 0xC0, 0xFF.
  for (int i = 0; i < 4; ++i) {
    s[16 + i] = static_cast<char>(w >> (24 - 8 * i));
    s[20 + i] = static_cast<char>(h >> (24 - 8 * i));
  }
  return s;
}

class NetworkFaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineSettings::Reset();
    ASSERT_TRUE(server.Start());
  }
  void TearDown() override { EngineSettings::Reset(); }
  TestHttpServer server;
};

TEST_F(NetworkFaultTest, EveryFaultEndsAsAFailureWithinItsDeadlineAndItsCap) {
  using Route = TestHttpServer::Route;
  // One row per fault: what the server does, what the caller asked for, and how the request must
  // end.
  struct Fault {
    const char* name;
    Route route;
    HttpBodyKind kind;
    HttpExpect expect;
    HttpResult result;
    const char* errorPart;  // "" for protocol errors
  };
  // Each row changes only the fields that make its fault; the rest of the route keeps its
  // defaults.
  auto route = [](auto&& shape) {
    Route r;
    shape(r);
    return r;
  };
  // A complete file, so the rows that cut it short fail because of the cut and not because of the
  // content.
  const std::string mp4 = bbtest::MiniMp4(std::string(4000, 'v'));
  std::vector<Fault> faults = {
      {"slow", route([](Route& r) { r.delaySeconds = 30; }), HttpBodyKind::Text, HttpExpect::Anything,
       HttpResult::ConnectionError, "deadline passed"},
      {"trickling", route([](Route& r) {
         // Data keeps coming, so a limit on silence would not be enough; the deadline covers the
         // whole transfer.
         r.generatedBytes = 5000;
         r.trickleSeconds = 0.05;
       }),
       HttpBodyKind::Text, HttpExpect::Anything, HttpResult::ConnectionError, "deadline passed"},
      {"cut mid-body", route([&](Route& r) {
         // The announced length is longer than what arrives, so the transfer itself is seen to be
         // broken.
         r.body = mp4;
         r.cutAfterBytes = 1000;
       }),
       HttpBodyKind::Video, HttpExpect::Mp4, HttpResult::ConnectionError, ""},
      {"cut, no length", route([&](Route& r) {
         r.body = mp4;
         r.cutAfterBytes = 1000;
         // Without a length, a closed connection looks like a normal end, and only the check of
         // the MP4 content can tell that something is missing.
         r.noContentLength = true;
       }),
       HttpBodyKind::Video, HttpExpect::Mp4, HttpResult::ConnectionError, "not a complete MP4"},
      {"404", route([](Route& r) { r.status = 404; }), HttpBodyKind::Text, HttpExpect::Anything,
       HttpResult::ProtocolError, ""},
      {"500", route([](Route& r) { r.status = 500; }), HttpBodyKind::Text, HttpExpect::Anything,
       HttpResult::ProtocolError, ""},
      {"redirect loop", route([&](Route& r) {
         // The route sends the client back to itself, so following redirects has to stop
         // somewhere.
         r.status = 302;
         r.headers = {{"Location", server.Url("/fault")}};
       }),
       HttpBodyKind::Text, HttpExpect::Anything, HttpResult::ConnectionError, ""},
      {"portal page as video", route([](Route& r) {
         // A login page arrives as an ordinary successful reply, so the body has to be checked
         // against what was asked for.
         r.body = "<html>log in</html>";
         r.contentType = "text/html";
       }),
       HttpBodyKind::Video, HttpExpect::Mp4, HttpResult::ConnectionError, "not a complete MP4"},
      {"portal page as image", route([](Route& r) {
         r.body = "<html>log in</html>";
         r.contentType = "text/html";
       }),
       HttpBodyKind::Image, HttpExpect::Image, HttpResult::ConnectionError, "not an image"},
      {"huge body", route([](Route& r) { r.generatedBytes = 100 << 20; }), HttpBodyKind::Text, HttpExpect::Anything,
       HttpResult::ConnectionError, "over the cap"},
      {"huge body, no length", route([](Route& r) {
         r.generatedBytes = 100 << 20;
         // With no length to refuse up front, the cap has to be applied while the 104,857,600
         // bytes are arriving.
         r.noContentLength = true;
       }),
       HttpBodyKind::Text, HttpExpect::Anything, HttpResult::ConnectionError, "over the cap"},
      {"image bomb", route([](Route& r) {
         // In three channels this size would take about 645 MB, though the body itself is tiny, so
         // it must be refused from the header.
         r.body = ImageBomb(49407, 4352);
         r.contentType = "image/png";
       }),
       HttpBodyKind::Image, HttpExpect::Image, HttpResult::ConnectionError, "too big"},
  };
  // The deadline is a tenth of the time-out, so the slow rows can finish below the five-second
  // bound only if the deadline ends them.
  EngineSettings::Get().httpDeadlineSeconds = 0.5;
  EngineSettings::Get().httpTimeoutSeconds = 5;
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    // All rows use the same path, one after another; each request must be over before the route is
    // replaced.
    server.Serve("/fault", f.route);
    HttpOptions options;
    options.kind = f.kind;
    options.expect = f.expect;
    // Measured just before the request, so only growth during this row counts.
    int64_t before = ResidentBytes();
    auto r = Http::Get(server.Url("/fault"), options);
    Outcome run = Await(r);
    // Result, error and body are meaningful only once the request has been published, so the row
    // stops here if it was not.
    ASSERT_TRUE(r->isDone) << "ended by the deadline at the latest";
    EXPECT_EQ(r->result, f.result);
    // Only part of the message is compared, which leaves the rest of its wording free to change.
    EXPECT_NE(r->error.find(f.errorPart), std::string::npos) << r->error;
    if (f.result == HttpResult::ConnectionError) {
      EXPECT_FALSE(r->error.empty());
      EXPECT_TRUE(r->body.empty()) << "a refused body is not handed over";
      EXPECT_EQ(r->image, nullptr);
    }
    EXPECT_LE(static_cast<int64_t>(r->body.size()), EngineSettings::Get().httpMaxTextBytes);
    // The bound is 32 MiB, under a third of the 100 MiB body, so holding that body whole would
    // fail.
    EXPECT_LT(ResidentBytes() - before, 32 << 20) << "memory stays near the cap";
    EXPECT_LT(run.seconds, 5.0) << "well within the time-out, thanks to the deadline";
    // Publishing only moves a finished result; a generous bound so a busy machine does not fail it.
    EXPECT_LT(run.longestFrameMs, 500.0);
    // Prints the timings for whoever reads the log; no check depends on it.
    std::printf("[ fault ] %-22s %-40s %.2f s, longest publishing step %.3f ms\n", f.name, r->error.c_str(),
                run.seconds, run.longestFrameMs);
  }
}

TEST_F(NetworkFaultTest, AWholeDownloadIsStreamedToItsFileAndAFailedOneLeavesNoFile) {
  auto dir = bbtest::FreshTestFolder("bb_net_");
  const std::string video = bbtest::MiniMp4(std::string(300000, 'v'));
  server.ServeText("/v.mp4", video);
  TestHttpServer::Route cut;
  cut.body = video;
  cut.cutAfterBytes = 1000;
  // With no length announced, the first 1000 bytes are accepted as they come, and the failure is
  // found only at the end, when part of the body may already be on disk.
  cut.noContentLength = true;
  server.Serve("/cut.mp4", cut);
  for (const char* path : {"/v.mp4", "/cut.mp4"}) {
    SCOPED_TRACE(path);
    HttpOptions options;
    options.kind = HttpBodyKind::Video;
    options.expect = HttpExpect::Mp4;
    // Both downloads use the same name, which is why the first file is removed below; otherwise
    // the second check would find it.
    options.bodyFile = (dir / "download.part").string();
    auto r = Http::Get(server.Url(path), options);
    Await(r);
    bool whole = std::string(path) == "/v.mp4";
    EXPECT_EQ(r->result == HttpResult::Success, whole) << r->error;
    EXPECT_TRUE(r->body.empty()) << "the body went to the file, not to memory";
    EXPECT_EQ(std::filesystem::exists(options.bodyFile), whole);
    if (whole) {
      // The count of received bytes is kept although body stays empty.
      EXPECT_EQ(r->bodyBytes, static_cast<int64_t>(video.size()));
      EXPECT_EQ(std::filesystem::file_size(options.bodyFile), video.size());
      std::filesystem::remove(options.bodyFile);
    }
  }
}

TEST_F(NetworkFaultTest, CancelAllAndAbandonedRequestsEndAtOnceWhateverTheServerDoes) {
  TestHttpServer::Route trickle;
  trickle.generatedBytes = 1000;
  trickle.trickleSeconds = 0.2;
  server.Serve("/trickle", trickle);
  // An hour, so the deadline cannot be what ends these requests.
  EngineSettings::Get().httpDeadlineSeconds = 3600;
  auto r = Http::Get(server.Url("/trickle"));
  // Gives a worker time to begin the transfer, so the cancel meets a request in progress and not
  // one still waiting in the queue.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Http::CancelAll();
  Outcome run = Await(r, 5);
  ASSERT_TRUE(r->isDone);
  EXPECT_EQ(r->error, "cancelled");
  EXPECT_LT(run.seconds, 2.0);

  // Nobody holds it any more (its routine stopped at a scene change): the worker lets go.
  size_t pending = Http::Pending();
  // The returned pointer is dropped at once, which leaves the request without an owner on the
  // caller's side.
  Http::Get(server.Url("/trickle"));
  auto start = Steady::now();
  // Without a request to ask for isDone, the pending count is the only sign that the worker has
  // finished.
  while (Http::Pending() > pending && Steady::now() - start < std::chrono::seconds(5)) {
    Http::DeliverCompleted();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(Http::Pending(), pending);
  EXPECT_LT(std::chrono::duration<double>(Steady::now() - start).count(), 2.0);
}

TEST_F(NetworkFaultTest, ATimeOutOrDeadlineBeyondRangeIsClamped) {
  server.ServeText("/ok", "fine");
  // Far more seconds than a clock duration can hold; converted as it is, the value would overflow.
  EngineSettings::Get().httpTimeoutSeconds = 1e300;
  // Taken literally, a negative deadline would have passed before the request began, so success
  // shows that it was not.
  EngineSettings::Get().httpDeadlineSeconds = -1;
  auto r = Http::Get(server.Url("/ok"));
  Await(r);
  EXPECT_EQ(r->result, HttpResult::Success);
  EXPECT_EQ(r->text(), "fine");
}

TEST_F(NetworkFaultTest, AnUntrustedCertificateIsRefused) {
  auto dir = bbtest::FreshTestFolder("bb_tls_");
  std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
  // The certificate is signed with its own key, so no known authority stands behind it. The nodes
  // option leaves the key without a passphrase, so the server can load it unattended.
  std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -days 1 -keyout " + key + " -out " +
                    cert + " >/dev/null 2>&1";
  // Without the tool the test is skipped, not failed.
  if (std::system(cmd.c_str()) != 0) GTEST_SKIP() << "no openssl tool to make a certificate";
  httplib::SSLServer tls(cert.c_str(), key.c_str());
  // Checked before the thread starts: leaving the test with a running, unjoined std::thread would
  // end the whole program. For the same reason only EXPECT is used until the join.
  ASSERT_TRUE(tls.is_valid());
  tls.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  // Bound on this thread first, so the port is known when the address is put together.
  int port = tls.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { tls.listen_after_bind(); });
  auto r = Http::Get("https://127.0.0.1:" + std::to_string(port) + "/");
  Await(r);
  EXPECT_EQ(r->result, HttpResult::ConnectionError);
  EXPECT_TRUE(r->body.empty());
  // Stopping makes listen_after_bind return, so the join can finish; it must do so before tls is
  // destroyed, as the thread uses it by reference.
  tls.stop();
  serving.join();
}

}  // namespace
}  // namespace bb
