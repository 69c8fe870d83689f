/*
 * Parses a tab-separated text table and answers key lookups in the current language. Loading
 * builds a complete new table aside, then swaps it in under one mutex, so a reader sees the old
 * table or the new one but no mixture. Lookups take the same mutex and return copies, which stay
 * valid after a later load replaces the table.
 */
#include "platform/engine/io/localization.h"

#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <unordered_map>

#include "platform/engine/core/log.h"
#include "platform/engine/io/paths.h"

namespace bb::Localization {

namespace {

struct Table {
  std::vector<std::string> languages;  // column names after the key column
  // Cells line up with `languages` by index, and loading pads or cuts each row to that length, so
  // a column index found there is valid in any row.
  std::unordered_map<std::string, std::vector<std::string>> rows;
  std::string current = "English";
  std::set<std::string, std::less<>> reportedMissing;
};

std::mutex gMutex;
Table gTable;

// Empty cells are kept so that columns do not shift: "a\t\tb" gives "a", "" and "b". There is at
// least one cell even for an empty line, which lets the loader use cells[0] unchecked.
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t tab = line.find('\t', start);
    out.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return out;
}

// "\n" and "\t" written in a cell stand for a line break and a tab.
std::string Unescape(const std::string& cell) {
  std::string out;
  out.reserve(cell.size());
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] == '\\' && i + 1 < cell.size()) {
      char n = cell[i + 1];
      if (n == 'n') {
        out += '\n';
        ++i;
        continue;
      }
      if (n == 't') {
        out += '\t';
        ++i;
        continue;
      }
      // A doubled backslash is consumed as a pair, so the text \\n comes out as a backslash and an
      // n, not a line break. Other escapes keep their backslash.
      if (n == '\\') {
        out += '\\';
        ++i;
        continue;
      }
    }
    out += cell[i];
  }
  return out;
}

int Column(const Table& t, std::string_view language) {
  for (size_t i = 0; i < t.languages.size(); ++i)
    if (t.languages[i] == language) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool LoadFromText(std::string_view tsv) {
  if (tsv.substr(0, 3) == "\xEF\xBB\xBF") tsv.remove_prefix(3);  // byte-order mark
  Table t;
  std::istringstream in{std::string(tsv)};
  std::string line;
  bool header = true;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto cells = SplitTabs(line);
    if (header) {
      header = false;
      t.languages.assign(cells.begin() + 1, cells.end());
      continue;
    }
    if (cells[0].empty()) continue;
    std::vector<std::string> texts;
    // Cells beyond the header's last language are dropped.
    for (size_t i = 1; i < cells.size() && i <= t.languages.size(); ++i) texts.push_back(Unescape(cells[i]));
    // A short row gets empty texts, which Get treats as missing translations.
    texts.resize(t.languages.size());
    // A key that appears twice keeps its last row.
    t.rows[cells[0]] = std::move(texts);
  }
  // Get falls back to the English column without checking its index, so a table lacking it must
  // not be installed.
  if (Column(t, "English") < 0) {
    Debug::LogError("Localization: the table has no English column; keeping the previous table");
    return false;
  }
  std::lock_guard lock(gMutex);
  // The chosen language survives a reload when the new table has it. This must run before the move
  // below overwrites gTable.
  t.current = Column(t, gTable.current) >= 0 ? gTable.current : "English";
  // The new table starts with an empty reportedMissing, so a key still missing after a reload is
  // logged once more.
  gTable = std::move(t);
  return true;
}

bool Load(const std::string& name) {
  std::string path = Paths::AssetsPath() + "/" + name + ".tsv";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Debug::LogError("Localization: cannot read " + path);
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return LoadFromText(ss.str());
}

bool SetLanguage(std::string_view language) {
  std::lock_guard lock(gMutex);
  if (Column(gTable, language) < 0) {
    Debug::LogWarning("Localization: unknown language \"" + std::string(language) + "\"");
    return false;
  }
  gTable.current = std::string(language);
  return true;
}

std::string CurrentLanguage() {
  std::lock_guard lock(gMutex);
  return gTable.current;
}

std::string Get(std::string_view key) {
  std::lock_guard lock(gMutex);
  auto it = gTable.rows.find(std::string(key));
  if (it == gTable.rows.end()) {
    // insert reports true the first time a key is added, which limits the warning to one per key.
    if (gTable.reportedMissing.insert(std::string(key)).second)
      Debug::LogWarning("Localization: no text for key \"" + std::string(key) + "\"");
    return std::string(key);
  }
  int col = Column(gTable, gTable.current);
  if (col >= 0 && !it->second[static_cast<size_t>(col)].empty()) return it->second[static_cast<size_t>(col)];
  // Rows exist only in an installed table, which has an English column, so this index is not -1.
  return it->second[static_cast<size_t>(Column(gTable, "English"))];
}

bool HasKey(std::string_view key) {
  std::lock_guard lock(gMutex);
  return gTable.rows.count(std::string(key)) > 0;
}

std::vector<std::string> Languages() {
  std::lock_guard lock(gMutex);
  return gTable.languages;
}

std::vector<std::string> Keys() {
  std::lock_guard lock(gMutex);
  std::vector<std::string> out;
  out.reserve(gTable.rows.size());
  for (auto& [key, texts] : gTable.rows) out.push_back(key);
  return out;
}

std::vector<std::string> AllTexts() {
  std::lock_guard lock(gMutex);
  std::vector<std::string> out;
  for (auto& [key, texts] : gTable.rows)
    for (auto& t : texts)
      if (!t.empty()) out.push_back(t);
  return out;
}

}  // namespace bb::Localization
