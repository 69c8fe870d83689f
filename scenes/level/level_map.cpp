/*
 * Reads a level's text file into a LevelMap and converts grid cells to world positions.
 * LoadLevelMap reads the file, and ParseLevelMap sorts its lines into headers, which set a number
 * or the theme, and grid rows, which may hold known cells only. The caller's map is replaced only
 * when the whole text parses.
 */
#include "scenes/level/level_map.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/engine/core/log.h"
#include "platform/engine/io/paths.h"

namespace {
constexpr std::string_view kCells = "#.cvepr Dm=-o,";

// The number of a "key value" header line; false when it is none or outside (lo, hi).
bool ReadNumber(const std::string& line, size_t skip, float lo, float hi, float& out) {
  try {
    // stof throws when there is no number and ignores text after one, so "2m" reads as 2. The
    // value is stored before the range check, but the callers give up on false.
    out = std::stof(line.substr(skip));
  } catch (...) {
    return false;
  }
  return out > lo && out < hi;
}
}  // namespace

bool IsWallCell(char c) { return c == '#'; }
bool IsSolidCell(char c) { return c == '#' || c == '-' || c == 'o'; }
bool IsWalkable(char c) { return c != '#' && c != ' '; }

// With 5 columns of 2 m, column 0 lies at (0 - 2) * 2 = -4 and column 4 at 4; z falls as the row
// grows.
bb::Vector3 LevelMap::CellCenter(int row, int col) const {
  const float x = (static_cast<float>(col) - static_cast<float>(width() - 1) * 0.5f) * cell;
  const float z = (static_cast<float>(height() - 1) * 0.5f - static_cast<float>(row)) * cell;
  return {x, 0, z};
}

int LevelMap::Count(char c) const {
  int n = 0;
  for (const auto& r : rows) n += static_cast<int>(std::count(r.begin(), r.end(), c));
  return n;
}

bool ParseLevelMap(const std::string& text, LevelMap& out, std::string& error) {
  LevelMap map;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // An empty line is dropped, not read as a row of gaps; such a row needs at least one space.
    if (line.empty() || line[0] == ';') continue;
    const std::string at = "line " + std::to_string(lineNo) + ": ";
    if (line.rfind("cell ", 0) == 0) {
      if (!ReadNumber(line, 5, 0.1f, 100, map.cell)) {
        error = at + "bad cell size";
        return false;
      }
      continue;
    }
    if (line.rfind("wall ", 0) == 0) {
      if (!ReadNumber(line, 5, 1, 50, map.wallHeight)) {
        error = at + "bad wall height";
        return false;
      }
      continue;
    }
    if (line.rfind("water ", 0) == 0) {
      if (!ReadNumber(line, 6, -50, -0.5f, map.waterLevel)) {
        error = at + "bad water level (below the floor, -0.5 to -50)";
        return false;
      }
      map.hasWater = true;
      continue;
    }
    if (line.rfind("theme ", 0) == 0) {
      map.theme = line.substr(6);
      continue;
    }
    for (char c : line)
      if (kCells.find(c) == std::string_view::npos) {
        error = "line " + std::to_string(lineNo) + ": unknown cell '" + std::string(1, c) + "'";
        return false;
      }
    map.rows.push_back(line);
  }
  if (map.rows.empty()) {
    error = "no grid rows";
    return false;
  }
  size_t w = 0;
  for (const auto& r : map.rows) w = std::max(w, r.size());
  // at() indexes without a check and width() looks at the first row only, so short rows are filled
  // up with gaps.
  for (auto& r : map.rows) r.resize(w, ' ');
  out = std::move(map);
  return true;
}

std::string LevelMapPath(const std::string& sceneName) {
  return bb::Paths::AssetsPath() + "/maps/" + sceneName + ".txt";
}

bool LoadLevelMap(const std::string& sceneName, LevelMap& out) {
  const std::string path = LevelMapPath(sceneName);
  std::ifstream f(path);
  if (!f) {
    bb::Debug::LogError("Level map missing: " + path);
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  std::string error;
  if (!ParseLevelMap(ss.str(), out, error)) {
    bb::Debug::LogError("Level map " + path + ": " + error);
    return false;
  }
  return true;
}
