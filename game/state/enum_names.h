#pragma once
// Member names of the shared enumerations as text (analytics, the drive mode).
// A number outside an enumeration gives an empty name.
#include <string_view>

#include "game/state/game_data.h"
#include "game/state/my_data.h"
#include "game/state/weapons.h"

std::string_view EnumName(GameData::AdPlacement v);
std::string_view EnumName(GameData::SkeletonType v);
std::string_view EnumName(GameData::Channel v);
std::string_view EnumName(MyData::MyMap v);
std::string_view EnumName(MyData::SkeletonType v);
std::string_view EnumName(Weapons v);
