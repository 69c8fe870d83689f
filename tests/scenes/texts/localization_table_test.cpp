// The text table itself: every language the game offers has a column, and every key a text in each,
// read from the file as it ships (the reader's English fallback would hide an empty cell).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/home/language_manager.h"
#include "platform/engine/io/paths.h"

namespace {

std::vector<std::string> Cells(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, '\t')) out.push_back(cell);
  if (!line.empty() && line.back() == '\t') out.emplace_back();
  return out;
}

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r") == std::string::npos; }

}  // namespace

TEST(LocalizationTable, EveryKeyHasATextInEveryLanguage) {
  std::ifstream file(bb::Paths::AssetsPath() + "/Localization.tsv");
  ASSERT_TRUE(file) << "no table at " << bb::Paths::AssetsPath();
  std::string line;
  ASSERT_TRUE(std::getline(file, line));
  const std::vector<std::string> header = Cells(line);
  ASSERT_EQ(header.size(), 1u + LanguageManager::kLanguageCount);
  EXPECT_EQ(header[0], "Key");
  std::set<std::string> columns(header.begin() + 1, header.end());
  for (int i = 0; i < LanguageManager::kLanguageCount; ++i) {
    const std::string name = LanguageName(static_cast<LanguageManager::Languages>(i));
    EXPECT_TRUE(columns.count(name)) << "no column for " << name;
  }
  std::set<std::string> keys;
  int rows = 0;
  while (std::getline(file, line)) {
    if (line.empty()) continue;
    ++rows;
    const std::vector<std::string> cells = Cells(line);
    ASSERT_FALSE(cells.empty());
    EXPECT_TRUE(keys.insert(cells[0]).second) << "key " << cells[0] << " twice";
    EXPECT_EQ(cells.size(), header.size()) << cells[0];
    for (size_t c = 1; c < header.size(); ++c)
      EXPECT_TRUE(c < cells.size() && !Blank(cells[c])) << cells[0] << " has no " << header[c] << " text";
  }
  EXPECT_GT(rows, 0);
}
