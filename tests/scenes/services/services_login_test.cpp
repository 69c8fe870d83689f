// The anti-addiction login rides on the services object of HYKB builds only,
// where the facade finds it.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/ads/ads.h"
#include "game/ads/pell_events.h"
#include "game/publisher/anti_addiction_main.h"
#include "game/settings/settings.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/ui/ui_lookup.h"
#include "scenes/services/services_template.h"
#include "support/test_world.h"

using namespace bb;

namespace {

TEST(ServicesLoginTest, OnlyHykbBuildsCarryTheLoginAndTheFacadeFindsIt) {
  // The process ID keeps test processes running side by side out of each other's store.
  const auto dir = std::filesystem::temp_directory_path() / ("bb_services_login_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // HYKB comes first, so the two later rounds also show that no login lingers from an earlier one.
  for (const char* channel : {"HYKB", "TapTap", "a4399"}) {
    SCOPED_TRACE(channel);
    Settings::Reset();
    // The channel has to be set before the scene loads, because the services object is built
    // during the load.
    Settings::Get().channel = channel;
    PlayerPrefs::Open((dir / "prefs.sqlite").string());
    PlayerPrefs::DeleteAll();
    PellSDK::PellEvents::ResetForNewRun();
    {
      // The inner block destroys the world, and the services with it, before the store is closed.
      TestWorld tw;
      RegisterServicesTemplate();
      SceneManager::Register("ServicesScene", [] { InstantiateServices(); });
      ASSERT_TRUE(tw.LoadScene("ServicesScene"));
      GameObject* root = UI::FindByPath("services");
      ASSERT_NE(root, nullptr);
      Main* login = root->GetComponent<Main>();
      EXPECT_EQ(login != nullptr, std::string(channel) == "HYKB");
      // On the other channels both sides are null, so this also checks that the facade holds no
      // stray login.
      EXPECT_EQ(root->GetComponent<Ads>()->myHYKB.get(), login);
    }
    PlayerPrefs::Close();
  }
  Settings::Reset();
  std::filesystem::remove_all(dir);
}

}  // namespace
