#pragma once
// A level scene's layout as read from assets/maps/<scene>.txt: a grid of
// cells (walls, floor, gaps and the marked points) and the cell size.
#include <string>
#include <vector>

#include "platform/engine/core/math.h"

struct LevelMap {
  float cell = 2;
  float wallHeight = 4;   // "wall H"
  std::string theme;      // "theme NAME": the palette, sky and fog (level_look.h); empty: the scene's name
  bool hasWater = false;  // "water Y": water this far below the floor, seen through the gaps
  float waterLevel = -3;
  std::vector<std::string> rows;  // all padded to the same width

  int width() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }
  int height() const { return static_cast<int>(rows.size()); }
  char at(int row, int col) const { return rows[static_cast<size_t>(row)][static_cast<size_t>(col)]; }
  // Centre of a cell on the ground (y 0); the grid is centred on the origin, row 0 at +Z.
  bb::Vector3 CellCenter(int row, int col) const;
  int Count(char c) const;
  // Bounds-checked: outside the grid is a gap.
  char At(int row, int col) const {
    return row < 0 || col < 0 || row >= height() || col >= width() ? ' ' : at(row, col);
  }
};

// What a cell is for the geometry: the marked points and the door stand on plain floor.
bool IsWallCell(char c);   // '#': a full wall
bool IsSolidCell(char c);  // a wall, low wall or pillar: blocks movement
bool IsWalkable(char c);   // anything with floor under it (bridges too)

// False with a reason for text that is no usable map (no rows, an unknown cell, a bad cell size).
bool ParseLevelMap(const std::string& text, LevelMap& out, std::string& error);
// The file of a scene under the assets folder; false (logged) when missing or malformed.
bool LoadLevelMap(const std::string& sceneName, LevelMap& out);
std::string LevelMapPath(const std::string& sceneName);
