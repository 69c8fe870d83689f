#pragma once
// The publisher's forms of the ad-account settings. A value in another form is
// still passed to the SDK (test accounts use their own), with a warning.
#include <string_view>

bool IsAdAppIdForm(std::string_view id);        // "a" + 13 lowercase hexadecimal digits
bool IsAdAppKeyForm(std::string_view key);      // 32 lowercase hexadecimal digits
bool IsAdPlacementIdForm(std::string_view id);  // "b" + 13 lowercase hexadecimal digits
