/*
 * Checks the lookup of translated texts in a tab-separated table: the current language's cell,
 * then the English one, then the key itself. Table, language and captured log are shared by the
 * whole process, so the fixture sets all three again before each of its tests.
 */
#include <gtest/gtest.h>

#include "platform/engine/core/log.h"
#include "platform/engine/io/localization.h"

namespace bb {
namespace {

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Debug::ClearCaptured();
    // The Uzbek cell for Hello is empty, and the Lines row ends before that column; both must
    // count as missing. The doubled backslash puts a backslash and an n in the table, which a
    // lookup returns as a real line break.
    ASSERT_TRUE(
        Localization::LoadFromText("Key\tEnglish\tGerman\tUzbek\n"
                                   "Hello\tHello\tHallo\t\n"
                                   "Lines\tone\\ntwo\t\n"));
    Localization::SetLanguage("English");
  }
};

TEST_F(LocalizationTest, TextsFollowTheCurrentLanguageAndFallBackToEnglish) {
  EXPECT_EQ(Localization::Get("Hello"), "Hello");
  ASSERT_TRUE(Localization::SetLanguage("German"));
  EXPECT_EQ(Localization::Get("Hello"), "Hallo");
  ASSERT_TRUE(Localization::SetLanguage("Uzbek"));
  EXPECT_EQ(Localization::Get("Hello"), "Hello");  // empty cell
  EXPECT_EQ(Localization::Get("Lines"), "one\ntwo");
}

TEST_F(LocalizationTest, AMissingKeyReturnsTheKeyAndLogsOnce) {
  EXPECT_EQ(Localization::Get("Nope.Key"), "Nope.Key");
  EXPECT_EQ(Localization::Get("Nope.Key"), "Nope.Key");
  // The second lookup of the same missing key adds no message. The count relies on the log being
  // cleared in SetUp.
  EXPECT_EQ(Debug::Captured().size(), 1u);
}

TEST_F(LocalizationTest, AnUnknownLanguageIsRefused) {
  ASSERT_TRUE(Localization::SetLanguage("German"));
  EXPECT_FALSE(Localization::SetLanguage("Klingon"));
  // A refused language leaves the one set before in force.
  EXPECT_EQ(Localization::CurrentLanguage(), "German");
}

TEST(LocalizationTable, TheShippedTableHasEveryLanguageAndKey) {
  ASSERT_TRUE(Localization::Load("Localization"));
  const std::vector<std::string> expected = {
      "English",    "Russian",    "Spanish",   "Turkish",           "Arabic",
      "French",     "Indonesian", "Ukrainian", "Vietnamese",        "Thai",
      "Portuguese", "Japanese",   "Korean",    "ChineseSimplified", "ChineseTraditional",
      "Persian",    "Uzbek",      "German"};
  // The order of the columns is compared too, not only the names.
  ASSERT_EQ(Localization::Languages(), expected);
  // The comma operator makes sure English is set before the text is read.
  std::string english = (Localization::SetLanguage("English"), Localization::Get("Game.Video"));
  for (auto& lang : expected) {
    ASSERT_TRUE(Localization::SetLanguage(lang));
    for (const char* key : {"Home.Part1Name", "Game.Video"}) {
      // Needed because Get returns the key when there is no entry, so a non-empty text alone
      // proves nothing.
      ASSERT_TRUE(Localization::HasKey(key));
      EXPECT_FALSE(Localization::Get(key).empty()) << lang << " " << key;
    }
    if (lang != "English") {
      // An empty cell would fall back to English, so equal texts point to a missing translation.
      EXPECT_NE(Localization::Get("Game.Video"), english) << lang;
    }
  }
  Localization::SetLanguage("English");
}

}  // namespace
}  // namespace bb
