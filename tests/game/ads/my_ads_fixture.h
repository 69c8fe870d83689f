#pragma once
// A channel configuration with MyAds on one object, the persistent-data folder
// in a fresh temporary folder, and a loopback server for configuration texts,
// icons and videos.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "game/ads/my_ads.h"
#include "game/publisher/nuvo.h"
#include "game/settings/settings.h"
#include "platform/engine/app/application.h"
#include "platform/engine/io/engine_settings.h"
#include "platform/engine/io/image.h"
#include "platform/engine/io/paths.h"
#include "support/captured_log.h"
#include "support/mini_mp4.h"
#include "support/test_folder.h"
#include "support/test_http_server.h"
#include "support/test_world.h"
#include "support/wall_clock.h"

class MyAdsTest : public ::testing::Test {
 protected:
  static constexpr const char* kOwnId = "com.boneblast.game";

  void SetUp() override {
    dir_ = bbtest::FreshTestFolder("bb_myads_");
    bb::Settings::Reset();
    bb::EngineSettings::Get().dataFolder = dir_.string();
    bb::EngineSettings::Get().applicationIdentifier = kOwnId;
    bb::EngineSettings::Get().httpTimeoutSeconds = 2;
    ASSERT_TRUE(server.Start());
  }
  void TearDown() override {
    server.Stop();
    bb::Settings::Reset();
    std::filesystem::remove_all(dir_);
  }

  MyAds* Build(Nuvo::Channel channel = Nuvo::Channel::TapTap) {
    bb::BuildScope scope;
    bb::GameObject* root = bb::GameObject::Create("services");
    auto* nuvo = root->AddComponent<Nuvo>();
    nuvo->currentChannel = channel;
    auto* my = root->AddComponent<MyAds>();
    nuvo->myAds = my;
    return my;
  }

  // A 2x2 picture of one colour, as PNG; the red channel tells the icons apart.
  static std::vector<uint8_t> IconPng(uint8_t red) {
    bb::Texture t(2, 2, 4);
    for (size_t i = 0; i < t.pixels.size(); i += 4) {
      t.pixels[i] = red;
      t.pixels[i + 1] = 10;
      t.pixels[i + 2] = 20;
      t.pixels[i + 3] = 255;
    }
    return bb::ImageCodec::EncodePng(t);
  }
  void ServeIcon(const std::string& path, uint8_t red) {
    auto png = IconPng(red);
    bb::TestHttpServer::Route route;
    route.body.assign(png.begin(), png.end());
    route.contentType = "image/png";
    server.Serve(path, route);
  }
  static std::string Mp4(const std::string& tag) { return bbtest::MiniMp4(tag); }
  void ServeVideo(const std::string& path, const std::string& tag) { ServeBytes(path, Mp4(tag)); }
  void ServeBytes(const std::string& path, const std::string& bytes, const std::string& type = "video/mp4") {
    bb::TestHttpServer::Route route;
    route.body = bytes;
    route.contentType = type;
    server.Serve(path, route);
  }

  // One icon configuration line: name, platform, icon address, store address, identifier, priority, note.
  std::string IconLine(const std::string& name, const std::string& platform, const std::string& iconPath,
                       const std::string& appId, const std::string& priority) {
    return name + "\t" + platform + "\t" + server.Url(iconPath) + "\thttps://store.example.com/" + name + "\t" + appId +
           "\t" + priority + "\tnote";
  }
  // One video line: name, platform, layout, title, video address, store, identifier, priority, note.
  std::string VideoLine(const std::string& name, const std::string& layout, const std::string& videoPath,
                        const std::string& priority, const std::string& platform = "GP") {
    return name + "\t" + platform + "\t" + layout + "\tTitle of " + name + "\t" + server.Url(videoPath) +
           "\thttps://store.example.com/" + name + "\tcom.other." + name + "\t" + priority + "\tnote";
  }

  // Serves the text, points MyAds at it and starts the reading.
  void ReadIcons(MyAds* my, const std::string& text) {
    server.ServeText("/IconADConfig.txt", text);
    my->iconADConfigURL = server.Url("/IconADConfig.txt");
    my->DownloadIconADConfigTxt();
  }
  void ReadVideos(MyAds* my, const std::string& text) {
    server.ServeText("/VideoADConfig.txt", text);
    my->videoADConfigURL = server.Url("/VideoADConfig.txt");
    my->DownloadVideoADConfigTxt();
  }

  // Steps frames until pred() holds, letting the HTTP worker run.
  template <class F>
  bool StepUntilWall(F&& pred, double wallSeconds = 5) {
    return bbtest::StepUntilWall(tw, std::forward<F>(pred), wallSeconds);
  }
  // Steps until no request is in flight (and one more frame for the routines).
  bool Settle() {
    bool ok = StepUntilWall([] { return bb::Http::Pending() == 0; });
    tw.StepFrames(2);
    ok = ok && StepUntilWall([] { return bb::Http::Pending() == 0; });
    tw.StepFrames(2);
    return ok;
  }

  // Some captured log line holds `part`.
  static bool LoggedPart(const std::string& part) { return bbtest::LogHas(part); }

  static std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  std::vector<std::string> CacheFiles() const {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(MyAds::ADCachePath(), ec)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  bb::TestWorld tw;
  bb::TestHttpServer server;
  std::filesystem::path dir_;
};

// The same, with the addresses the game opens (store pages) kept in `opened`
// instead of going to a browser.
class MyAdsLinksTest : public MyAdsTest {
 protected:
  void SetUp() override {
    MyAdsTest::SetUp();
    bb::Application::SetUrlLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    bb::Application::SetUrlLauncher({});
    MyAdsTest::TearDown();
  }

  std::vector<std::string> opened;
};
