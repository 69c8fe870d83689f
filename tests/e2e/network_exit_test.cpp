// The real game with servers that never finish: the remote configuration from
// a server that trickles a byte at a time, the time server that never answers.
// The game keeps its frames, keeps its defaults and quits at once.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "support/test_folder.h"
#include "support/test_http_server.h"
#include "tests/e2e/game_process.h"

namespace {

TEST(NetworkExitTest, TheGameQuitsPromptlyWhileServersHangAndKeepsPlaying) {
  auto dir = bbtest::FreshTestFolder("bb_net_exit_");
  bb::TestHttpServer server;
  ASSERT_TRUE(server.Start());
  bb::TestHttpServer::Route trickle;
  trickle.generatedBytes = 1 << 20;
  trickle.trickleSeconds = 0.5;
  server.Serve("/config.json", trickle);
  bb::TestHttpServer::Route silent;
  silent.delaySeconds = 600;
  server.Serve("/time", silent);
  std::ofstream(dir / "settings.json") << R"({"remoteConfigSource":")" << server.Url("/config.json")
                                       << R"(","timeServerUrl":")" << server.Url("/time") << R"("})";
  bbtest::GameProcess game({"--data-dir", (dir / "data").string(), "--settings", (dir / "settings.json").string()});
  ASSERT_TRUE(game.started());
  auto start = std::chrono::steady_clock::now();
  while (server.RequestCount("/config.json") == 0 &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
    game.Ask(R"({"cmd":"frames","n":10})");
  ASSERT_GT(server.RequestCount("/config.json"), 0) << "the configuration request is in flight";
  // Frames go on while it hangs: 120 frames of 60 fps.
  auto frames = game.Ask(R"({"cmd":"frames","n":120})");
  ASSERT_TRUE(frames && (*frames)["ok"].get<bool>());
  auto quitAt = std::chrono::steady_clock::now();
  game.Send(R"({"cmd":"quit"})");
  int status = game.Wait(30);
  double exitSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - quitAt).count();
  std::printf("[ exit ] quit with a request trickling: exit status %d after %.0f ms\n", status, exitSeconds * 1000);
  EXPECT_EQ(status, 0);
  // 200 ms is the aim; the bound is generous so a busy machine does not fail it. Without the
  // fix the process stayed until the trickle ended (about six days here).
  EXPECT_LT(exitSeconds, 3.0);
}

}  // namespace
