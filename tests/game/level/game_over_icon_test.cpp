// The game-over panel starts the self-promotion icon cycle.
#include <fstream>

#include "game/ads/my_ads.h"
#include "game/ads/my_icon_ad.h"
#include "game/publisher/nuvo.h"
#include "game/settings/settings.h"
#include "platform/engine/io/engine_settings.h"
#include "platform/engine/io/image.h"
#include "tests/game/level/level_fixture.h"

namespace leveltest {

// Adds the self-promotion parts to the level fixture. A test calls Load first, because AddIcon
// hangs its object under the loaded game-over panel.
class GameOverIconTest : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    Settings::Reset();
    // Comes after the base SetUp, as the path is built from its dir_. The icon cache then stays
    // inside the test's own folder.
    EngineSettings::Get().dataFolder = (dir_ / "data").string();
  }
  void TearDown() override {
    Settings::Reset();
    LevelTest::TearDown();
  }

  // A channel configuration whose MyAds holds one downloaded icon entry.
  MyAds* WithDownloadedIcon() {
    GameObject* services = GameObject::Create("services");
    auto* nuvo = services->AddComponent<Nuvo>();
    auto* my = services->AddComponent<MyAds>();
    nuvo->myAds = my;
    my->showIconAD = true;
    // Ids are positions in this list. The blank entry takes 0, so id 1 below means "Other".
    my->_iconADss = {{},
                     {"Other", "GP", "https://cdn.example.com/other.png", "https://store.example.com/other",
                      "com.other", "10", "note"}};
    my->CurrentPlatformIconADsIDList = {1};
    my->HasDownloadedIconADsIDList = {1};
    // The folder must exist before the PNG is written. The file goes to the path MyAds itself
    // gives for id 1, so the icon is found as if it had been downloaded.
    std::filesystem::create_directories(MyAds::ADCachePath());
    Texture icon(2, 2, 4);
    std::fill(icon.pixels.begin(), icon.pixels.end(), uint8_t{90});
    EXPECT_TRUE(ImageCodec::WritePng(icon, my->IconADLocalURL(1)));
    return my;
  }

  // The icon under the game-over panel, as the level canvas has it.
  MyIconAD* AddIcon() {
    GameObject* root = GameObject::Create("MyIconAD", ui->gameOverUI->transform());
    auto* icon = root->AddComponent<MyIconAD>();
    GameObject* btn = GameObject::Create("myIconADBtn", root->transform());
    icon->myIconADImage = btn->AddComponent<Image>();
    icon->myIconADBtn = btn->AddComponent<Button>();
    icon->myIconADName = Widget<Text>("name", btn->transform());
    // Hidden at first, so an active button shows that the icon cycle has started.
    btn->SetActive(false);
    // The level's UI reaches the icon through this field when the game ends.
    ui->myIconAD = icon;
    return icon;
  }
};

TEST_F(GameOverIconTest, GameOverShowsTheIcon) {
  Load("MazeWall");
  WithDownloadedIcon();
  MyIconAD* icon = AddIcon();
  damage->Damage(500);
  // The panel opens between 0.1 s and 0.3 s after the death, so the two checks fall on either side
  // of it.
  tw.StepSeconds(0.1f);
  EXPECT_FALSE(icon->showIconAD) << "not before the panel";
  tw.StepSeconds(0.2f);
  ASSERT_TRUE(ui->gameOverUI->activeSelf());
  EXPECT_TRUE(icon->showIconAD);
  EXPECT_TRUE(icon->myIconADBtn->gameObject()->activeInHierarchy());
  EXPECT_EQ(icon->myIconADName->text, "Other");
}

TEST_F(GameOverIconTest, GameOverWithoutAnIconStillShowsThePanel) {
  Load("MazeWall");
  MyIconAD* icon = AddIcon();  // no self-promotion component at all
  damage->Damage(500);
  tw.StepSeconds(0.3f);
  // The panel must open even though the icon has nothing to show.
  EXPECT_TRUE(ui->gameOverUI->activeSelf());
  EXPECT_FALSE(icon->showIconAD);
  EXPECT_FALSE(icon->myIconADBtn->gameObject()->activeSelf());
}

}  // namespace leveltest
