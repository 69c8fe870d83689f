// The more-games list: downloaded games of this platform in the configuration's order, numbered from 1.
#include "game/ads/more_games_list.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "scenes/promo/promo_templates.h"
#include "tests/game/ads/my_ads_fixture.h"

using namespace bb;

// The base fixture supplies the local server, the configuration helpers and `opened`, which
// collects the links that clicks open. This class only builds the list and flattens its entries to
// strings, so that order, number, name and picture are compared in one go.
class MoreGamesTest : public MyAdsLinksTest {
 protected:
  MoreGamesList* MakeList() { return InstantiatePromo(kMoreGamesTemplateName, nullptr)->GetComponent<MoreGamesList>(); }
  // "NO.<n> <name> <red of the icon>" per entry, in sibling order.
  static std::vector<std::string> Entries(MoreGamesList* list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->content->childCount(); ++i) {
      Transform* e = list->content->GetChild(i);
      auto* icon = e->Find("icon")->gameObject()->GetComponent<Image>();
      // An entry without a picture reads as -1, so a lost texture shows up as a plain mismatch
      // instead of a crash.
      out.push_back(e->Find("id")->gameObject()->GetComponent<Text>()->text + " " +
                    e->Find("name")->gameObject()->GetComponent<Text>()->text + " " +
                    std::to_string(icon->texture ? icon->texture->pixels[0] : -1));
    }
    return out;
  }
};

TEST_F(MoreGamesTest, ListsTheDownloadedGamesOfThisPlatformNumberedFromOne) {
  MyAds* my = Build();
  ServeIcon("/a.png", 10);
  ServeIcon("/c.png", 30);
  ServeIcon("/d.png", 40);
  // "b" is for iPhones, "e" has no icon on the server.
  ReadIcons(my, "h\n" + IconLine("a", "GP", "/a.png", "com.other.a", "5") + "\n" +
                    IconLine("b", "iOS", "/c.png", "com.other.b", "5") + "\n" +
                    IconLine("c", "GP", "/c.png", "com.other.c", "50") + "\n" +
                    IconLine("e", "GP", "/e.png", "com.other.e", "1") + "\n" +
                    IconLine("d", "GP", "/d.png", "com.other.d", "5") + "\n");
  // The list shows only downloaded games, so the icon requests have to finish before it is shown.
  ASSERT_TRUE(Settle());
  MoreGamesList* list = MakeList();
  list->ShowMoreGames();
  EXPECT_TRUE(list->gameObject()->activeSelf());
  // Skipped rows leave no gap in the numbers: c, the third row, becomes NO.2 and d, the fifth,
  // NO.3. The 50 in c's row against the 5 of a and d does not move it either.
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"NO.1 a 10", "NO.2 c 30", "NO.3 d 40"}));

  // Child 1 is c, while the second configuration row is b. The link shows that a button keeps its
  // own game and does not look it up by its place in the list.
  list->content->GetChild(1)->gameObject()->GetComponent<Button>()->Click();
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.com/c"});

  // Shown again: the same entries, not twice as many.
  list->ShowMoreGames();
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"NO.1 a 10", "NO.2 c 30", "NO.3 d 40"}));
  list->closeBtn->Click();
  EXPECT_FALSE(list->gameObject()->activeSelf());
}

TEST_F(MoreGamesTest, StaysHiddenWithoutADownloadedGameAndSkipsBrokenIcons) {
  MyAds* my = Build();
  MoreGamesList* list = MakeList();
  list->ShowMoreGames();
  EXPECT_FALSE(list->gameObject()->activeSelf()) << "nothing read yet";

  ServeIcon("/a.png", 10);
  ServeIcon("/b.png", 20);
  ReadIcons(my, "h\n" + IconLine("a", "GP", "/a.png", "com.other.a", "5") + "\n" +
                    IconLine("b", "GP", "/b.png", "com.other.b", "5") + "\n");
  ASSERT_TRUE(Settle());
  // Local files are counted from 1, so this is a's icon. The temporary stream closes at the end of
  // the statement, which puts the damaged file on disk before the list is shown.
  std::ofstream(my->IconADLocalURL(1), std::ios::trunc) << "broken";
  list->ShowMoreGames();
  // The unreadable icon drops a altogether, and b takes over number 1.
  EXPECT_EQ(Entries(list), (std::vector<std::string>{"NO.1 b 20"}));
}
