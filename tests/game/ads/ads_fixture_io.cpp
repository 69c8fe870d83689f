// The fixture's analytics and time-server parts, without the widget headers (see ads_fixture.h).
#include "platform/sdk/analytics/analytics.h"
#include "support/test_http_server.h"
#include "tests/game/ads/ads_fixture.h"

// Connects the fixture to analytics, whose records are taken out and parsed as JSON, and to a
// local time server, whose address is written into the settings.
void AdsTest::InitAnalytics() { bb::analytics::Analytics::Initialize({dir_.string(), "", 0}); }

std::vector<nlohmann::json> AdsTest::Records() {
  std::vector<nlohmann::json> out;
  for (auto& line : bb::analytics::Analytics::TakeRecords()) out.push_back(nlohmann::json::parse(line));
  return out;
}

void AdsTest::ServeTime(bb::TestHttpServer& server) { ServeTime(server, 200, true); }

void AdsTest::ServeTime(bb::TestHttpServer& server, int status, bool dateHeader) {
  // A server that already has a port is not started again, so a test can call this repeatedly to
  // serve a different status.
  if (server.port() <= 0) {
    ASSERT_TRUE(server.Start());
  }
  bb::TestHttpServer::Route route;
  route.status = status;
  route.dateHeader = dateHeader;
  server.Serve("/time", route);
  // Comes after the start, since the address needs the port.
  bb::Settings::Get().timeServerUrl = server.Url("/time");
}
