/*
 * Keeps one table of 32 layer names, filled with the built-in names on first use, and turns names
 * into indexes and bit masks. An empty entry is an unnamed layer, which a name lookup skips.
 */
#include "platform/engine/core/layers.h"

#include <array>

namespace bb::LayerMask {
namespace {
std::array<std::string, 32>& Names() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int NameToLayer(std::string_view name) {
  auto& n = Names();
  for (int i = 0; i < 32; ++i)
    if (!n[i].empty() && n[i] == name) return i;
  return -1;
}
std::string LayerToName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : std::string(); }
// Unknown names add no bit: "Water" and "UI" give 16 | 32 = 48, with or without an unknown third
// name.
int GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (auto nm : names) {
    int l = NameToLayer(nm);
    if (l >= 0) mask |= 1 << l;
  }
  return mask;
}
void Define(int layer, std::string name) {
  if (layer >= 0 && layer < 32) Names()[layer] = std::move(name);
}
void ResetDefaults() {
  auto& n = Names();
  for (auto& s : n) s.clear();
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
}
}  // namespace bb::LayerMask
