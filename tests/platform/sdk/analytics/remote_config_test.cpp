/*
 * Checks how a remote configuration is read, parsed and kept. A JSON object from a file or an HTTP
 * address is turned into a table of text values; a good reading replaces the table and raises the
 * update event, while a failed one leaves values and event alone and logs a line. Results arrive
 * while frames are stepped, never inside Initialize, so handlers can subscribe after it. The last
 * tests cover oversized input, the limit on queued records and the ways a server can fail.
 */
#include "platform/sdk/analytics/remote_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/io/engine_settings.h"
#include "platform/sdk/analytics/analytics.h"
#include "support/test_http_server.h"
#include "support/test_world.h"
#include "support/wall_clock.h"

using namespace bb;
using namespace bb::analytics;
namespace fs = std::filesystem;

namespace {

TEST(ParseRemoteConfig, ValuesBecomeText) {
  std::string error;
  // Values of different JSON types go in and text comes out: strings lose their quotes, while
  // numbers, booleans and nested objects keep their JSON spelling.
  auto v = ParseRemoteConfig(
      R"({"iAdsRate": 300, "s": "1", "f": 1.5, "b": true, "n": null, "o": {"a": [1]}, "neg": -3})", &error);
  ASSERT_TRUE(v) << error;
  EXPECT_EQ(v->at("iAdsRate"), "300");
  EXPECT_EQ(v->at("s"), "1");
  EXPECT_EQ(v->at("f"), "1.5");
  EXPECT_EQ(v->at("b"), "true");
  // A null is left out altogether, so a lookup falls back to the caller's default instead of
  // returning the text null.
  EXPECT_EQ(v->count("n"), 0u);
  EXPECT_EQ(v->at("o"), R"({"a":[1]})");
  EXPECT_EQ(v->at("neg"), "-3");
}

TEST(ParseRemoteConfig, RefusesWhatIsNotAnObject) {
  // Covers empty and cut-off text as well as valid JSON of the wrong kind; in both cases the
  // parser returns nothing and fills in the error.
  for (const char* text : {"", "{", "[1,2]", "\"x\"", "12"}) {
    std::string error;
    EXPECT_FALSE(ParseRemoteConfig(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

class Remote : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("bb_remote_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string WriteConfig(const std::string& text) {
    auto p = dir_ / "remote.json";
    // Truncates, so a later call replaces the configuration at the same path, as if it had been
    // edited between readings.
    std::ofstream(p, std::ios::trunc) << text;
    return p.string();
  }
  void Subscribe() {
    Analytics::OnRemoteConfigsUpdatedEvent().Add([this] {
      ++updates;
      // Sampled inside the handler to show that the values are already in place when the event is
      // raised.
      seenReady = Analytics::IsRemoteConfigsReady();
    });
  }

  TestWorld tw;
  fs::path dir_;
  int updates = 0;
  bool seenReady = false;
};

TEST_F(Remote, AFileArrivesAtTheNextFrameForHandlersSubscribedAfterInitialise) {
  std::string path = WriteConfig(R"({"iAdsRate": "300", "showIconAD": 1})");
  Analytics::Initialize({dir_.string(), path, 0});
  Subscribe();  // like a component: initialise when created, subscribe when enabled
  // The file exists already, but its values are held back until a frame runs; until then lookups
  // give the default.
  EXPECT_FALSE(Analytics::IsRemoteConfigsReady());
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("iAdsRate", "90"), "90");
  tw.StepFrames(1);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(seenReady);
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("iAdsRate", "90"), "300");
  // The file holds the number 1, and the caller gets it as text.
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("showIconAD"), "1");
  // Without a default, a missing key gives an empty optional, which tells it apart from a key
  // whose value is an empty string.
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("webName"), std::nullopt);
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("webName", "d"), "d");
  // Re-reading is off by default.
  WriteConfig(R"({"iAdsRate": "60"})");
  // The interval was set to 0, so the changed file goes unread however long the game runs.
  tw.StepSeconds(30);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("iAdsRate", ""), "300");
}

TEST_F(Remote, ReReadsAtTheIntervalKeepTheLastGoodValues) {
  std::string path = WriteConfig(R"({"bAdsRate": "30"})");
  Analytics::Initialize({dir_.string(), path, 2.0});
  Subscribe();
  tw.StepFrames(1);
  EXPECT_EQ(updates, 1);
  // Just over the 2 s interval, enough for exactly one more reading.
  tw.StepSeconds(2.01f);
  EXPECT_EQ(updates, 2) << "an unchanged re-read is an arrival too";

  WriteConfig("{ broken");
  tw.StepSeconds(2.01f);
  // A reading that fails to parse raises no event and does not take back the ready state won
  // earlier.
  EXPECT_EQ(updates, 2);
  EXPECT_TRUE(Analytics::IsRemoteConfigsReady());
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("bAdsRate", ""), "30");

  // A missing file is treated like a broken one: the old values stay and reading goes on, so the
  // file written next is picked up.
  fs::remove(path);
  tw.StepSeconds(2.01f);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("bAdsRate", ""), "30");

  WriteConfig(R"({"bAdsRate": "45"})");
  tw.StepSeconds(2.01f);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("bAdsRate", ""), "45");
}

TEST_F(Remote, ABadFirstReadLeavesTheConfigurationNotReady) {
  // Valid JSON, but an array and not an object. With no earlier good reading to fall back on, the
  // configuration stays not ready.
  std::string path = WriteConfig("[1]");
  Analytics::Initialize({dir_.string(), path, 0});
  Subscribe();
  tw.StepFrames(2);
  EXPECT_EQ(updates, 0);
  EXPECT_FALSE(Analytics::IsRemoteConfigsReady());
  EXPECT_TRUE(Debug::Contains("[analytics] remote configuration from " + path +
                              " is not a JSON object; the previous values stay"));
}

TEST_F(Remote, AnAddressIsFetchedWithoutBlockingAndFailuresKeepTheValues) {
  TestHttpServer server;
  ASSERT_TRUE(server.Start());
  server.ServeText("/config", R"({"noAdsTime": "10"})");
  Analytics::Initialize({dir_.string(), server.Url("/config"), 1.0});
  Subscribe();
  // The request runs in real time beside the frames, so the wait goes by the wall clock; stepping
  // simulated seconds could finish before the server answers.
  ASSERT_TRUE(bbtest::StepUntilWall(tw, [&] { return updates == 1; }));
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("noAdsTime", ""), "10");

  const char* kFailed = "[analytics] remote configuration request failed (status 500); the previous values stay";
  server.ServeText("/config", "server error", 500);
  int before = server.RequestCount("/config");
  ASSERT_TRUE(bbtest::StepUntilWall(tw, [&] { return Debug::Contains(kFailed); }));
  // Shows that the log line belongs to a new request and not to the successful one before it.
  EXPECT_GT(server.RequestCount("/config"), before);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("noAdsTime", ""), "10");

  server.ServeText("/config", R"({"noAdsTime": "15"})");
  // The failure did not end the polling: the next good answer is fetched at the interval and
  // counts as the second update.
  ASSERT_TRUE(bbtest::StepUntilWall(tw, [&] { return updates == 2; }));
  EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("noAdsTime", ""), "15");
}

}  // namespace

namespace {

TEST(ParseRemoteConfig, DeepOrHugeValuesAreRefusedNotCrashedOn) {
  // 65 000 levels used to overflow the stack when the value was turned into text.
  std::string deep = "{\"k\":" + std::string(65000, '[') + std::string(65000, ']') + "}";
  // A flat value of 100 KiB tests the size limit apart from the nesting limit, which the text
  // above runs into.
  std::string big = "{\"k\":\"" + std::string(100 * 1024, 'x') + "\"}";
  for (const std::string* text : {&deep, &big}) {
    std::string error;
    EXPECT_FALSE(ParseRemoteConfig(*text, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(RecordLogBound, KeepsTheNewestRecordsWithOneWarning) {
  TestWorld tw;
  RecordLog log;
  // 500 more than the queue can hold, each with its own number, so the survivors can be
  // identified.
  for (size_t i = 0; i < kMaxQueuedRecords + 500; ++i) log.Append("{\"n\":" + std::to_string(i) + "}");
  auto taken = log.Take();
  ASSERT_EQ(taken.size(), kMaxQueuedRecords);
  // Numbers start at 0, so the last one appended is the limit + 499; finding it at the back shows
  // that the oldest made way.
  EXPECT_EQ(taken.back(), "{\"n\":" + std::to_string(kMaxQueuedRecords + 499) + "}");
  int warnings = 0;
  // The comparison adds 1 for a matching line and 0 otherwise; 500 dropped records must still give
  // a single warning.
  for (const LogLine& l : Debug::Captured()) warnings += l.text.find("oldest are dropped") != std::string::npos;
  EXPECT_EQ(warnings, 1);
}

}  // namespace

namespace {

// Each way a configuration server can fail leaves the values of the last good
// reading, with one log line per failed reading, and frames keep coming.
TEST_F(Remote, EveryServerFaultKeepsTheLastGoodValuesWithOneLine) {
  TestHttpServer server;
  ASSERT_TRUE(server.Start());
  server.ServeText("/config", R"({"noAdsTime": "10"})");
  // A short deadline lets the slow reply count as failed after half a second. The setting is
  // global, so it is reset at the end of the test.
  EngineSettings::Get().httpDeadlineSeconds = 0.5;
  // An interval of 0 turns off re-reading, so the calls to Refresh below are what start the
  // further readings.
  Analytics::Initialize({dir_.string(), server.Url("/config"), 0});
  Subscribe();
  ASSERT_TRUE(bbtest::StepUntilWall(tw, [&] { return updates == 1; }));

  using Route = TestHttpServer::Route;
  // Lets a route be filled in field by field inside the table, with the other fields left at their
  // defaults.
  auto route = [](auto&& shape) {
    Route r;
    shape(r);
    return r;
  };
  const std::string deep = "{\"k\":" + std::string(65000, '[') + std::string(65000, ']') + "}";
  struct Fault {
    const char* name;
    Route route;
  };
  std::vector<Fault> faults = {
      {"deep JSON", route([&](Route& r) { r.body = deep; })},
      {"a 35 MB body", route([](Route& r) { r.generatedBytes = 35 << 20; })},
      {"trickling", route([](Route& r) {
         // The reply is small; it is the pace that makes it miss the deadline, not its size.
         r.generatedBytes = 100;
         r.trickleSeconds = 0.1;
       })},
      {"cut mid-body", route([](Route& r) {
         r.body = R"({"noAdsTime": "99", "pad": "xxxxxxxxxxxx"})";
         // Ten bytes end inside the first key, so the 99 never arrives; seeing it in the values
         // would mean a partial body had been accepted.
         r.cutAfterBytes = 10;
       })},
      {"404", route([](Route& r) { r.status = 404; })},
      {"an HTML page", route([](Route& r) {
         r.body = "<html>portal</html>";
         r.contentType = "text/html";
       })},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    server.Serve("/config", f.route);
    // Emptied for each fault, so whatever is captured afterwards comes from this reading.
    Debug::ClearCaptured();
    tw.world().Service<AnalyticsService>().Refresh();
    int before = server.RequestCount("/config");
    ASSERT_TRUE(bbtest::StepUntilWall(
        tw, [&] { return !Debug::Captured().empty(); }, 10));
    // A few more frames give a second log line or a late update the chance to appear before both
    // are counted.
    tw.StepFrames(5);
    EXPECT_GT(server.RequestCount("/config"), before);
    EXPECT_EQ(Debug::Captured().size(), 1u) << "one line: " << Debug::Captured().front().text;
    // Still the one update from the good reading at the start, counted across the faults tried so
    // far.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Analytics::GetRemoteConfigsValueAsString("noAdsTime", ""), "10");
  }
  EngineSettings::Reset();
}

}  // namespace
