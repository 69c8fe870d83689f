/*
 * Checks only the length, prefix and digits of a setting's text; uppercase hexadecimal digits are
 * refused.
 */
#include "game/ads/ad_id_forms.h"

namespace {
bool IsLowerHex(std::string_view text) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}
bool PrefixedHex(std::string_view id, char prefix) {
  // The length test must come first: it keeps an empty id from reaching id[0].
  return id.size() == 14 && id[0] == prefix && IsLowerHex(id.substr(1));
}
}  // namespace

bool IsAdAppIdForm(std::string_view id) { return PrefixedHex(id, 'a'); }
bool IsAdAppKeyForm(std::string_view key) { return key.size() == 32 && IsLowerHex(key); }
bool IsAdPlacementIdForm(std::string_view id) { return PrefixedHex(id, 'b'); }
