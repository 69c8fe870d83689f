/*
 * Sends requests to a local server and checks what a caller sees when they end. Http::Get returns
 * at once with a shared request, workers do the transfer, and isDone turns true only when a frame
 * step publishes the result. Tests therefore step frames while real time passes, and set up their
 * routes before asking. The engine settings are shared by the whole process, so the fixture resets
 * them before and after each test.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/io/engine_settings.h"
#include "platform/engine/io/http.h"
#include "support/test_http_server.h"
#include "support/test_world.h"

namespace bb {
namespace {

// Steps frames until the request is published (wall time passes while workers run).
bool StepUntilDone(TestWorld& tw, const std::shared_ptr<HttpRequest>& r, double wallSeconds = 5) {
  // A steady clock keeps the limit right if the system time is changed meanwhile.
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  // Each turn needs both parts: the frame publishes what is finished, and the short sleep gives
  // the workers time without spinning.
  while (!r->isDone && std::chrono::steady_clock::now() < end) {
    tw.StepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return r->isDone;
}

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EngineSettings::Reset();
    // A failed assertion in SetUp keeps the test body from running without a server.
    ASSERT_TRUE(server.Start());
  }
  void TearDown() override { EngineSettings::Reset(); }
  TestWorld tw;
  TestHttpServer server;
};

// A component whose routine waits for a download, as game code does.
class Fetcher : public Component {
 public:
  std::string url;
  std::string got;
  // Stays -1 until the routine has got past its wait.
  int frameDone = -1;
  // Runs on a later frame than AddComponent, which is what lets the test fill in url in between.
  void Start() override { StartCoroutine(Fetch(url), "Fetch"); }
  // The address is taken by value, so the suspended routine owns its copy and does not depend on
  // the caller's string.
  Routine Fetch(std::string address) {
    auto req = Http::Get(address);
    co_await WaitForRequest(req);
    got = req->text();
    frameDone = Time::frameCount;
  }
};

TEST_F(HttpTest, ARoutineAwaitsTheBodyOnTheMainThread) {
  server.ServeText("/IconADConfig.txt", "icon config");
  auto* f = tw.Make("fetcher")->AddComponent<Fetcher>();
  f->url = server.Url("/IconADConfig.txt");
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Got doubles as the finished mark, so the served body must not be empty.
  while (f->got.empty() && std::chrono::steady_clock::now() < end) {
    tw.StepFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(f->got, "icon config");
  EXPECT_GT(f->frameDone, 0);
}

TEST_F(HttpTest, SuccessCarriesStatusHeadersAndBody) {
  TestHttpServer::Route route;
  // The explicit length keeps the zero byte; built from the literal alone, the string would stop
  // after the a.
  route.body = std::string("a\0b", 3);
  route.headers = {{"X-Custom", "yes"}};
  server.Serve("/file", route);
  HttpOptions opts;
  opts.headers = {{"X-Asked", "1"}};
  auto r = Http::Get(server.Url("/file"), opts);
  // Holds even if the worker is already finished, since no frame has been stepped yet.
  EXPECT_FALSE(r->isDone);
  ASSERT_TRUE(StepUntilDone(tw, r));
  EXPECT_EQ(r->result, HttpResult::Success);
  EXPECT_EQ(r->responseCode, 200);
  EXPECT_EQ(r->body, (std::vector<uint8_t>{'a', 0, 'b'}));
  // Header names are matched without regard to case.
  EXPECT_EQ(r->GetResponseHeader("x-custom"), "yes");
  EXPECT_EQ(r->GetResponseHeader("X-CUSTOM"), "yes");
  EXPECT_TRUE(r->GetResponseHeader("DATE").has_value());
  bool asked = false;
  for (auto& h : server.LastRequestHeaders("/file"))
    if (h.name == "X-Asked" && h.value == "1") asked = true;
  EXPECT_TRUE(asked);
}

TEST_F(HttpTest, ErrorStatusesAndConnectionFailuresAreTold) {
  server.ServeText("/broken", "oops", 500);
  auto missing = Http::Get(server.Url("/nothing-here"));
  auto broken = Http::Get(server.Url("/broken"));
  // Nothing is expected to listen on port 1, so the connection is refused at once.
  auto refused = Http::Get("http://127.0.0.1:1/");
  // A scheme the client does not speak still gives a request, which ends with a failure like the
  // others.
  auto bad = Http::Get("ftp://example.com/file");
  for (auto& r : {missing, broken, refused, bad}) ASSERT_TRUE(StepUntilDone(tw, r)) << r->url;
  EXPECT_EQ(missing->result, HttpResult::ProtocolError);
  EXPECT_EQ(missing->responseCode, 404);
  EXPECT_EQ(broken->result, HttpResult::ProtocolError);
  EXPECT_EQ(broken->responseCode, 500);
  // An error status keeps its body, so the server's explanation can be read.
  EXPECT_EQ(broken->text(), "oops");
  EXPECT_EQ(refused->result, HttpResult::ConnectionError);
  // Zero means that no status line ever arrived.
  EXPECT_EQ(refused->responseCode, 0);
  EXPECT_FALSE(refused->error.empty());
  EXPECT_EQ(bad->result, HttpResult::ConnectionError);
}

TEST_F(HttpTest, AResponseWithoutDateHeaderShowsNoDate) {
  TestHttpServer::Route route;
  route.dateHeader = false;
  server.Serve("/nodate", route);
  auto r = Http::Get(server.Url("/nodate"));
  ASSERT_TRUE(StepUntilDone(tw, r));
  EXPECT_EQ(r->result, HttpResult::Success);
  // A missing header is an empty optional, not an empty text.
  EXPECT_FALSE(r->GetResponseHeader("Date").has_value());
}

TEST_F(HttpTest, ASlowServerTimesOutAndADroppedResponseFails) {
  TestHttpServer::Route slow;
  slow.delaySeconds = 0.6;
  server.Serve("/slow", slow);
  TestHttpServer::Route dropped;
  dropped.drop = true;
  server.Serve("/drop", dropped);
  // Well below the 0.6-second delay, so the slow reply cannot arrive in time.
  EngineSettings::Get().httpTimeoutSeconds = 0.15;
  auto r = Http::Get(server.Url("/slow"));
  auto d = Http::Get(server.Url("/drop"));
  ASSERT_TRUE(StepUntilDone(tw, r));
  ASSERT_TRUE(StepUntilDone(tw, d));
  EXPECT_EQ(r->result, HttpResult::ConnectionError);
  EXPECT_EQ(d->result, HttpResult::ConnectionError);
}

// The workers never read the settings: a request keeps the timeout they had when
// it was made, even when it waits in the queue while they change.
TEST_F(HttpTest, TheTimeoutIsTheOneSetWhenTheRequestWasMade) {
  TestHttpServer::Route slow;
  slow.delaySeconds = 0.6;
  server.Serve("/slow", slow);
  HttpOptions patient;
  // A time-out in the options wins over the setting and outlasts the delay, so these requests
  // succeed.
  patient.timeoutSeconds = 3;
  std::vector<std::shared_ptr<HttpRequest>> busy;  // every worker waits on one of these
  for (int i = 0; i < 8; ++i) busy.push_back(Http::Get(server.Url("/slow"), patient));
  EngineSettings::Get().httpTimeoutSeconds = 0.15;
  auto r = Http::Get(server.Url("/slow"));
  // Raised after r was made. If the worker looked at the setting when it sent r, five seconds
  // would outlast the 0.6-second delay and r would succeed, so its failure shows that 0.15 was
  // kept.
  EngineSettings::Get().httpTimeoutSeconds = 5;
  ASSERT_TRUE(StepUntilDone(tw, r, 10));
  EXPECT_EQ(r->result, HttpResult::ConnectionError);
  for (auto& b : busy) {
    ASSERT_TRUE(StepUntilDone(tw, b, 10));
    EXPECT_EQ(b->result, HttpResult::Success);
  }
}

TEST_F(HttpTest, ImageBodiesDecode) {
  Texture t(3, 2, 4);
  // The 24 bytes hold 0 to 23, each once, so swapped channels or rows would show.
  for (size_t i = 0; i < t.pixels.size(); ++i) t.pixels[i] = static_cast<uint8_t>(i);
  auto png = ImageCodec::EncodePng(t);
  TestHttpServer::Route route;
  route.body.assign(png.begin(), png.end());
  route.contentType = "image/png";
  server.Serve("/icon.png", route);
  auto r = Http::Get(server.Url("/icon.png"));
  ASSERT_TRUE(StepUntilDone(tw, r));
  auto tex = r->texture();
  ASSERT_TRUE(tex);
  EXPECT_EQ(tex->pixels, t.pixels);
}

}  // namespace
}  // namespace bb
