// Configuration downloads and the download chains into the cache folder.
#include "tests/game/ads/my_ads_fixture.h"

using namespace bb;

// Follows three icons from the configuration text to the cache folder and checks the lists, the
// file name and the stored picture.
TEST_F(MyAdsTest, IconsDownloadByPriorityAsPngNamedByTheirHash) {
  MyAds* my = Build();
  ServeIcon("/i50.png", 50);
  ServeIcon("/i150.png", 150);
  ServeIcon("/i120.png", 120);
  // The numbers follow the text, so low is 1, top is 2 and mid is 3. The priorities 50, 150 and
  // 120 then give the download order 2, 3, 1, and the first-show list holds 2 and 3.
  ReadIcons(my, "name\tplatform\n" + IconLine("low", "GP", "/i50.png", "com.other.low", "50") + "\n" +
                    IconLine("top", "GP", "/i150.png", "com.other.top", "150") + "\n" +
                    IconLine("mid", "GP", "/i120.png", "com.other.mid", "120") + "\n");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(my->CurrentPlatformIconADsIDList, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(my->HasDownloadedIconADsIDList, (std::vector<int>{2, 3, 1}));  // in download order
  EXPECT_EQ(my->NeedFirstShowIconADsIDList, (std::vector<int>{2, 3}));
  EXPECT_TRUE(my->HasIconAD());

  std::string path = my->IconADLocalURL(2);
  // The file name is the hash of the full icon address, with no extension, so a changed address
  // means a different cache file.
  EXPECT_EQ(path, MyAds::ADCachePath() + std::to_string(MyADStableHash(server.Url("/i150.png"))));
  EXPECT_EQ(MyAds::ADCachePath(), Paths::PersistentDataPath() + "/ADCache/");
  auto cached = ImageCodec::ReadFile(path);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->width, 2);
  EXPECT_EQ(cached->pixels[0], 150);
  EXPECT_EQ(CacheFiles().size(), 3u);  // no temporary files left behind
  EXPECT_TRUE(my->HasDownloadIconAD(1) && my->HasDownloadIconAD(2) && my->HasDownloadIconAD(3));
}

TEST_F(MyAdsTest, VideosAreStoredByteForByteWithMp4) {
  MyAds* my = Build();
  // The length 8 is needed because the second byte is zero; without it the string would end after
  // the first byte. Such bytes show up any text conversion on the way to disk.
  std::string bytes = Mp4(std::string("\xff\x00\x01 tail", 8));
  ServeBytes("/a.mp4", bytes);
  ReadVideos(my, "h\n" + VideoLine("a", "1", "/a.mp4", "10") + "\n");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(my->HasDownloadedVideoADsIDList, (std::vector<int>{1}));
  std::string path = my->VideoADLocalURL(1);
  // Videos use the same address-based name as icons but add ".mp4".
  EXPECT_EQ(path, MyAds::ADCachePath() + MyADCacheFileName(server.Url("/a.mp4")) + ".mp4");
  EXPECT_EQ(ReadFile(path), bytes);
  EXPECT_EQ(CacheFiles().size(), 1u);
}

TEST_F(MyAdsTest, SelfAndForeignPlatformEntriesAreNeverFetched) {
  MyAds* my = Build();
  ServeIcon("/self.png", 1);
  ServeIcon("/ios.png", 2);
  ServeIcon("/gp.png", 3);
  // The two entries to be skipped have the highest priorities, 300 and 200, so they would be
  // fetched first if they were not filtered out. Skipped lines still use up a number, which is why
  // "gp" is 3 and not 1.
  ReadIcons(my, "h\n" + IconLine("self", "GP", "/self.png", kOwnId, "300") + "\n" +
                    IconLine("ios", "iOS", "/ios.png", "com.other.ios", "200") + "\n" +
                    IconLine("gp", "GP", "/gp.png", "com.other.gp", "20") + "\n");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(my->CurrentPlatformIconADsIDList, (std::vector<int>{3}));
  EXPECT_EQ(server.RequestCount("/self.png"), 0);
  EXPECT_EQ(server.RequestCount("/ios.png"), 0);
  EXPECT_EQ(server.RequestCount("/gp.png"), 1);
  EXPECT_TRUE(my->IconADIsSelf(1));
  EXPECT_TRUE(my->IconADIsIOS(2));
  EXPECT_TRUE(my->IconADIsGP(3));
  // Repeated picks, since a single random one could miss a filtered entry by luck.
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(my->IconSprite());
    EXPECT_EQ(my->currentIconADName, "gp");
  }
}

TEST_F(MyAdsTest, AFailedDownloadStopsTheChainAndKeepsTheState) {
  MyAds* my = Build();
  // "/missing.png" is not served: 404. The chain stops there; no retry, no later entry.
  ServeIcon("/ok.png", 9);
  // "gone" is second in the text but has priority 90 against 10, so it is tried first and its
  // failure keeps "ok" from being requested.
  ReadIcons(my, "h\n" + IconLine("ok", "GP", "/ok.png", "com.other.ok", "10") + "\n" +
                    IconLine("gone", "GP", "/missing.png", "com.other.gone", "90") + "\n");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server.RequestCount("/missing.png"), 1);
  EXPECT_EQ(server.RequestCount("/ok.png"), 0);
  // Both entries are listed: this list comes from the configuration text and does not depend on
  // downloads.
  EXPECT_EQ(my->CurrentPlatformIconADsIDList, (std::vector<int>{1, 2}));
  EXPECT_TRUE(my->HasDownloadedIconADsIDList.empty());
  EXPECT_FALSE(my->HasIconAD());
  EXPECT_TRUE(CacheFiles().empty());

  // A body that is not an image ends the chain too, instead of fetching it forever.
  ServeBytes("/missing.png", "not a picture", "image/png");
  // Reads the stored text again, so the entries and their order are the same as before.
  ReadIcons(my, my->_iconADTxtData);
  ASSERT_TRUE(Settle());
  // One request from the first reading and one from this one; more would mean that the bad body is
  // being retried.
  EXPECT_EQ(server.RequestCount("/missing.png"), 2);
  EXPECT_EQ(server.RequestCount("/ok.png"), 0);
  EXPECT_TRUE(CacheFiles().empty());
}

TEST_F(MyAdsTest, AFailedConfigurationDownloadKeepsTheEarlierLists) {
  MyAds* my = Build();
  ServeIcon("/a.png", 1);
  ReadIcons(my, "h\n" + IconLine("a", "GP", "/a.png", "com.other.a", "10"));
  ASSERT_TRUE(Settle());
  ASSERT_EQ(my->HasDownloadedIconADsIDList, (std::vector<int>{1}));
  std::string text = my->_iconADTxtData;

  // Replaces the good text at the same address with a 500 answer, whose body must not be taken for
  // a configuration.
  server.ServeText("/IconADConfig.txt", "oops", 500);
  my->DownloadIconADConfigTxt();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(my->_iconADTxtData, text);
  EXPECT_EQ(my->CurrentPlatformIconADsIDList, (std::vector<int>{1}));
  EXPECT_EQ(my->HasDownloadedIconADsIDList, (std::vector<int>{1}));

  // Without an address nothing is requested at all.
  my->iconADConfigURL.reset();
  // The earlier readings already counted here, so the check compares with this number and not with
  // zero.
  int before = server.RequestCount("/IconADConfig.txt");
  my->DownloadIconADConfigTxt();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server.RequestCount("/IconADConfig.txt"), before);
}

TEST_F(MyAdsTest, OnlyAHeaderClearsTheLists) {
  MyAds* my = Build();
  ServeIcon("/a.png", 1);
  ReadIcons(my, "h\n" + IconLine("a", "GP", "/a.png", "com.other.a", "150"));
  ASSERT_TRUE(Settle());
  // The lists must hold something first, or finding them empty later would prove nothing.
  ASSERT_FALSE(my->CurrentPlatformIconADsIDList.empty());
  // The header ends in a carriage return and line feed, which must not leave a second, empty entry
  // behind.
  ReadIcons(my, "name\tplatform\ticon\r\n");
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(my->CurrentPlatformIconADsIDList.empty());
  EXPECT_TRUE(my->HasDownloadedIconADsIDList.empty());
  EXPECT_TRUE(my->NeedFirstShowIconADsIDList.empty());
  EXPECT_FALSE(my->HasIconAD());
  EXPECT_EQ(my->IconSprite(), nullptr);
}

// Runs the same configuration twice over one data folder and counts the requests that reach the
// server.
TEST_F(MyAdsTest, EntriesCachedInAnEarlierRunAreNotFetchedAgain) {
  std::string text;
  {
    MyAds* my = Build();
    ServeIcon("/a.png", 7);
    ServeVideo("/v.mp4", "video bytes");
    text = "h\n" + IconLine("a", "GP", "/a.png", "com.other.a", "150") + "\n";
    ReadIcons(my, text);
    ReadVideos(my, "h\n" + VideoLine("v", "0", "/v.mp4", "130") + "\n");
    ASSERT_TRUE(Settle());
    ASSERT_EQ(server.RequestCount("/a.png"), 1);
    ASSERT_EQ(server.RequestCount("/v.mp4"), 1);
  }
  // The next run: a fresh MyAds, the same data folder.
  DestroyImmediate(Nuvo::Instance->gameObject());
  // A new object starts without the earlier lists, so what it reports as downloaded has to come
  // from the files on disk.
  MyAds* my = Build();
  ReadIcons(my, text);
  ReadVideos(my, "h\n" + VideoLine("v", "0", "/v.mp4", "130") + "\n");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(my->HasDownloadedIconADsIDList, (std::vector<int>{1}));
  EXPECT_EQ(my->HasDownloadedVideoADsIDList, (std::vector<int>{1}));
  // The counts cover both runs, so 1 means that the second run fetched nothing.
  EXPECT_EQ(server.RequestCount("/a.png"), 1);
  EXPECT_EQ(server.RequestCount("/v.mp4"), 1);
  EXPECT_TRUE(my->HasVideoAD());
}

namespace {

TEST_F(MyAdsTest, ACutOrWrongVideoIsNotCachedAndLeftoverPartFilesGo) {
  MyAds* my = Build();
  // An ofstream does not create folders, so the cache folder must exist before the leftover file
  // is written.
  std::filesystem::create_directories(MyAds::ADCachePath());
  std::ofstream(MyAds::ADCachePath() + "123.mp4.7.part") << "left by a killed run";
  TestHttpServer::Route cut;
  // The body is larger than the 1000 bytes that are sent. With no Content-Length the client cannot
  // tell from the headers that the rest is missing, so the content itself has to show it.
  cut.body = Mp4(std::string(5000, 'v'));
  cut.cutAfterBytes = 1000;
  cut.noContentLength = true;
  server.Serve("/cut.mp4", cut);
  ServeBytes("/portal.mp4", "<html>please log in</html>", "text/html");
  ReadVideos(my,
             "h\n" + VideoLine("a", "1", "/cut.mp4", "20") + "\n" + VideoLine("b", "1", "/portal.mp4", "10") + "\n");
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(my->HasDownloadedVideoADsIDList.empty());
  EXPECT_TRUE(CacheFiles().empty()) << "neither the cut body, the page nor the old temporary file stays";
  EXPECT_TRUE(LoggedPart("not a complete MP4"));
  EXPECT_TRUE(LoggedPart("removed 1 unfinished download"));
}

TEST_F(MyAdsTest, AnImageBombIsRefusedFromItsHeader) {
  MyAds* my = Build();
  // A real 1 x 1 picture is encoded first, so that only the declared size has to be altered.
  Texture t(1, 1, 3);
  auto png = ImageCodec::EncodePng(t);
  std::string bomb(png.begin(), png.end());
  // In a PNG, bytes 16 to 19 hold the width and 20 to 23 the height, highest byte first. Both
  // become 00 00 3e 80, and 0x3e80 is 16000. The pixel data stays that of one pixel, so the
  // refusal must rest on the declared size.
  for (int i = 0; i < 4; ++i) bomb[16 + i] = bomb[20 + i] = static_cast<char>(i == 2 ? 0x3e : i == 3 ? 0x80 : 0);
  ServeBytes("/bomb.png", bomb, "image/png");  // 16000 x 16000 declared
  ReadIcons(my, "h\n" + IconLine("a", "GP", "/bomb.png", "com.other.a", "5") + "\n");
  ASSERT_TRUE(Settle());
  EXPECT_TRUE(my->HasDownloadedIconADsIDList.empty());
  EXPECT_TRUE(CacheFiles().empty());
  EXPECT_TRUE(LoggedPart("16000x16000 is too big"));
}

}  // namespace

namespace {

TEST_F(MyAdsTest, AnIconIsDecodedOncePerFileNotAtEveryShow) {
  MyAds* my = Build();
  ServeIcon("/a.png", 10);
  ReadIcons(my, "h\n" + IconLine("a", "GP", "/a.png", "com.other.a", "5") + "\n");
  ASSERT_TRUE(Settle());
  auto first = my->IconTexture(1);
  ASSERT_NE(first, nullptr);
  // Compares the pointers, not the pixels: a second decoding would give an equal picture at
  // another address.
  EXPECT_EQ(my->IconTexture(1), first) << "the download's own decoding serves every show";
  // A file replaced behind the game's back (another size) is decoded again.
  ASSERT_TRUE(ImageCodec::WritePng(Texture(3, 3, 3), my->IconADLocalURL(1)));
  auto replaced = my->IconTexture(1);
  ASSERT_NE(replaced, nullptr);
  // The served icon was 2 wide, so 3 proves that the new file was read.
  EXPECT_EQ(replaced->width, 3);
}

}  // namespace
