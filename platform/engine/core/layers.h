#pragma once
// The project's named layers (0..31) and layer masks built from names.
#include <initializer_list>
#include <string>
#include <string_view>

namespace bb {

namespace LayerMask {
int NameToLayer(std::string_view name);  // -1 when unknown
std::string LayerToName(int layer);      // "" when unnamed
int GetMask(std::initializer_list<std::string_view> names);
void Define(int layer, std::string name);
void ResetDefaults();  // the engine's built-in layers only
inline constexpr int Everything = ~0;
inline bool Contains(int mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0; }
}  // namespace LayerMask

}  // namespace bb
