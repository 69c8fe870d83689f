#pragma once
// The static stores' fields by name ("GameData.passedLevel", "MyData.isPlayerDie").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace drive {

// Enumerations come back as their member names ("MazeWall", "RwdContinueGame").
std::optional<nlohmann::json> ReadStoreField(std::string_view name);
const std::vector<std::string>& StoreFieldNames();

}  // namespace drive
