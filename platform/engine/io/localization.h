#pragma once
// The text table: a TSV file whose first row names the languages ("Key",
// then "English", "Russian", ...) and whose rows give a key's text in each.
// A missing translation falls back to English; a missing key returns the key
// itself and is logged once.
#include <string>
#include <string_view>
#include <vector>

namespace bb::Localization {

// Reads "<assets>/<name>.tsv"; false (and a log line) keeps the previous table.
bool Load(const std::string& name);
bool LoadFromText(std::string_view tsv);
// Sets the current language by its column name; an unknown name is logged and ignored.
bool SetLanguage(std::string_view language);
std::string CurrentLanguage();
std::string Get(std::string_view key);
bool HasKey(std::string_view key);
std::vector<std::string> Languages();
// Every key of the table, in no particular order.
std::vector<std::string> Keys();
// Every text of the table, for building font glyph ranges.
std::vector<std::string> AllTexts();

}  // namespace bb::Localization
