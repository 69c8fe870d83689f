// Handing out one icon or video at a time.
#include <set>

#include "tests/game/ads/my_ads_fixture.h"

using namespace bb;

// Entries are numbered from 1 after the header line, in text order: low is 1, mid is 2 and top is
// 3. With priorities 50, 120 and 150, only mid and top are on the first-show list, and top is
// handed out before mid.
TEST_F(MyAdsTest, IconsShowFirstShowEntriesByPriorityThenRandomPicks) {
  MyAds* my = Build();
  ServeIcon("/i50.png", 50);
  ServeIcon("/i150.png", 150);
  ServeIcon("/i120.png", 120);
  ReadIcons(my, "h\n" + IconLine("low", "GP", "/i50.png", "com.other.low", "50") + "\n" +
                    IconLine("mid", "GP", "/i120.png", "com.other.mid", "120") + "\n" +
                    IconLine("top", "GP", "/i150.png", "com.other.top", "150") + "\n");
  ASSERT_TRUE(Settle());

  auto first = my->IconSprite();
  ASSERT_TRUE(first);
  EXPECT_EQ(my->currentIconADName, "top");
  EXPECT_EQ(my->currentIconADStoreURL, "https://store.example.com/top");
  EXPECT_EQ(first->pixels[0], 150);
  EXPECT_EQ(first->width, 2);
  ASSERT_TRUE(my->IconSprite());
  EXPECT_EQ(my->currentIconADName, "mid");
  EXPECT_TRUE(my->NeedFirstShowIconADsIDList.empty());

  std::set<std::string> seen;
  // If the three picks are equally likely, the chance that 60 draws miss one of them is below one
  // in ten billion.
  for (int i = 0; i < 60; ++i) {
    auto icon = my->IconSprite();
    ASSERT_TRUE(icon);
    seen.insert(my->currentIconADName);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"low", "mid", "top"}));
}

TEST_F(MyAdsTest, NoUsableIconGivesNothing) {
  MyAds* my = Build();
  // A first-show entry that failed to download: nothing to show yet.
  ServeIcon("/low.png", 5);
  // The entry "top" is number 1 and is fetched first for its priority; its 404 ends the chain
  // before "low" is tried.
  ReadIcons(my, "h\n" + IconLine("top", "GP", "/missing.png", "com.other.top", "150") + "\n" +
                    IconLine("low", "GP", "/low.png", "com.other.low", "5") + "\n");
  ASSERT_TRUE(Settle());
  EXPECT_EQ(my->IconSprite(), nullptr);
  // The entry stays on the list, since it was never shown.
  EXPECT_EQ(my->NeedFirstShowIconADsIDList, (std::vector<int>{1}));

  // A cache file that does not decode is skipped with a log line.
  MyAds* other = my;
  ServeIcon("/b.png", 5);
  ReadIcons(other, "h\n" + IconLine("b", "GP", "/b.png", "com.other.b", "5") + "\n");
  ASSERT_TRUE(Settle());
  // Makes sure an icon is on offer, so that the null below can only come from the broken file.
  ASSERT_TRUE(other->HasIconAD());
  { std::ofstream(other->IconADLocalURL(1), std::ios::binary | std::ios::trunc) << "broken"; }
  EXPECT_EQ(other->IconSprite(), nullptr);
  EXPECT_TRUE(LoggedPart("cannot be read as a picture"));
}

TEST_F(MyAdsTest, VideoLayoutFollowsItsFlag) {
  struct Case {
    const char* flag;
    bool hpad;
  };
  for (const Case& c : {Case{"1", true}, Case{"0", false}, Case{"", false}, Case{"2", false}}) {
    MyAds* my = Build();
    ServeVideo("/v.mp4", "mp4");
    ReadVideos(my, "h\n" + VideoLine("game", c.flag, "/v.mp4", "20") + "\n");
    ASSERT_TRUE(Settle());
    // Starts from the opposite value, so the check fails if HasVideoAD leaves the flag alone. Only
    // "1" gives true; "0", an empty field and "2" give false.
    my->isHPAD = !c.hpad;
    ASSERT_TRUE(my->HasVideoAD()) << c.flag;
    EXPECT_EQ(my->isHPAD, c.hpad) << c.flag;
    EXPECT_EQ(my->currentVideoADName, "game");
    EXPECT_EQ(my->currentVideoADTitle, "Title of game");
    EXPECT_EQ(my->currentVideoADStoreURL, "https://store.example.com/game");
    EXPECT_EQ(my->currentVideoPlayerURL, my->VideoADLocalURL(1));
    DestroyImmediate(my->gameObject());
  }
}

TEST_F(MyAdsTest, VideoChoiceFirstShowThenRandomUntilMissesRunOut) {
  MyAds* my = Build();
  EXPECT_FALSE(my->HasVideoAD());  // nothing offered

  ServeVideo("/a.mp4", "a");
  ServeVideo("/b.mp4", "b");
  ReadVideos(my, "h\n" + VideoLine("a", "1", "/a.mp4", "50") + "\n" + VideoLine("b", "0", "/b.mp4", "180") + "\n" +
                     VideoLine("c", "0", "/missing.mp4", "40") + "\n");
  ASSERT_TRUE(Settle());
  // Download order follows priority: b with 180, then a with 50, then c with 40.
  ASSERT_EQ(my->HasDownloadedVideoADsIDList, (std::vector<int>{2, 1}));  // c failed: 404
  ASSERT_TRUE(my->HasVideoAD());
  EXPECT_EQ(my->currentVideoADName, "b");
  EXPECT_TRUE(my->NeedFirstShowVideoADsIDList.empty());
  std::set<std::string> seen;
  // Each of the 40 calls must find a video, although c is configured and not downloaded.
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(my->HasVideoAD());
    seen.insert(my->currentVideoADName);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"a", "b"}));

  // Only the undownloaded entry left: every draw misses, with a log line per miss, then no video.
  my->HasDownloadedVideoADsIDList = {};
  Debug::ClearCaptured();
  // The files of a and b are still in the cache folder, yet nothing is offered: the list of
  // downloaded numbers decides, not the disk.
  EXPECT_FALSE(my->HasVideoAD());
  // The attempts are numbered from 1 and end at the count of configured videos, here 3.
  EXPECT_TRUE(tw.Logged("a=1<=currVideoAdListCount=3"));
  EXPECT_TRUE(tw.Logged("a=3<=currVideoAdListCount=3"));
  EXPECT_FALSE(tw.Logged("a=4<="));

  // A first-show entry that is not downloaded: no video.
  my->NeedFirstShowVideoADsIDList = {3};
  // Videos 1 and 2 are ready, but the pending first-show entry 3 is not passed over in their
  // favour.
  my->HasDownloadedVideoADsIDList = {1, 2};
  EXPECT_FALSE(my->HasVideoAD());
}
