/*
 * Gives read access by name to static fields of the game's two data stores, MyData and GameData. A
 * single table maps each "Store.field" name to a small reader that turns the current value into
 * JSON. ReadStoreField looks a name up and runs its reader, while StoreFieldNames lists the keys
 * of the same table, so the two cannot disagree about which names exist. Nothing here writes to
 * the stores.
 */
#include "app/drive/store_fields.h"

#include <functional>
#include <map>

#include "game/state/enum_names.h"
#include "game/state/game_data.h"
#include "game/state/my_data.h"

namespace drive {
namespace {

using Reader = std::function<nlohmann::json()>;

// Every static field of the two stores; enumerations as their member names.
const std::map<std::string, Reader>& Table() {
  // Built once, on the first call, and constant afterwards. It holds readers and not values, so
  // building it early does not freeze anything: each lookup sees the field as it is at that
  // moment. The store prefix is part of the key and is needed, since both stores have a
  // CurrentSkeletonType. The compiler checks the member inside each lambda but not the key text,
  // so a renamed field needs its key changed by hand. A new entry also shows up in StoreFieldNames
  // without further work.
  static const std::map<std::string, Reader> table = {
      {"MyData.LookSensitivity", [] { return nlohmann::json(MyData::LookSensitivity); }},
      {"MyData.LookSmooth", [] { return nlohmann::json(MyData::LookSmooth); }},
      {"MyData.canShowReviewPanel", [] { return nlohmann::json(MyData::canShowReviewPanel); }},
      {"MyData.has_Deagle_Count", [] { return nlohmann::json(MyData::has_Deagle_Count); }},
      {"MyData.has_AK47_Count", [] { return nlohmann::json(MyData::has_AK47_Count); }},
      {"MyData.has_M4A1_Count", [] { return nlohmann::json(MyData::has_M4A1_Count); }},
      {"MyData.has_MAC10_Count", [] { return nlohmann::json(MyData::has_MAC10_Count); }},
      {"MyData.has_P90_Count", [] { return nlohmann::json(MyData::has_P90_Count); }},
      {"MyData.has_AUG_Count", [] { return nlohmann::json(MyData::has_AUG_Count); }},
      {"MyData.has_M95_Count", [] { return nlohmann::json(MyData::has_M95_Count); }},
      {"MyData.hasPistolCount", [] { return nlohmann::json(MyData::hasPistolCount); }},
      {"MyData.hasRevolverCount", [] { return nlohmann::json(MyData::hasRevolverCount); }},
      {"MyData.hasMachinegunCount", [] { return nlohmann::json(MyData::hasMachinegunCount); }},
      {"MyData.hasAssaultRifleCount", [] { return nlohmann::json(MyData::hasAssaultRifleCount); }},
      {"MyData.hasShotgunCount", [] { return nlohmann::json(MyData::hasShotgunCount); }},
      {"MyData.has_DeagelBullet_Count", [] { return nlohmann::json(MyData::has_DeagelBullet_Count); }},
      {"MyData.has_AK47Bullet_Count", [] { return nlohmann::json(MyData::has_AK47Bullet_Count); }},
      {"MyData.has_M4A1Bullet_Count", [] { return nlohmann::json(MyData::has_M4A1Bullet_Count); }},
      {"MyData.has_MAC10Bullet_Count", [] { return nlohmann::json(MyData::has_MAC10Bullet_Count); }},
      {"MyData.has_P90Bullet_Count", [] { return nlohmann::json(MyData::has_P90Bullet_Count); }},
      {"MyData.has_AUGBullet_Count", [] { return nlohmann::json(MyData::has_AUGBullet_Count); }},
      {"MyData.has_M95Bullet_Count", [] { return nlohmann::json(MyData::has_M95Bullet_Count); }},
      {"MyData.hasPistolBulletCount", [] { return nlohmann::json(MyData::hasPistolBulletCount); }},
      {"MyData.hasRevolverBulletCount", [] { return nlohmann::json(MyData::hasRevolverBulletCount); }},
      {"MyData.hasMachinegunBulletCount", [] { return nlohmann::json(MyData::hasMachinegunBulletCount); }},
      {"MyData.hasRifleBulletCount", [] { return nlohmann::json(MyData::hasRifleBulletCount); }},
      {"MyData.hasShotgunBulletCount", [] { return nlohmann::json(MyData::hasShotgunBulletCount); }},
      {"MyData.isSniperGunNow_b", [] { return nlohmann::json(MyData::isSniperGunNow_b); }},
      {"MyData.CurrentSelectedMap", [] { return nlohmann::json(std::string(EnumName(MyData::CurrentSelectedMap))); }},
      {"MyData.CurrentSkeletonType", [] { return nlohmann::json(std::string(EnumName(MyData::CurrentSkeletonType))); }},
      {"MyData.hasClickRateBtn_3_5", [] { return nlohmann::json(MyData::hasClickRateBtn_3_5); }},
      {"MyData.PassLevelTime", [] { return nlohmann::json(MyData::PassLevelTime); }},
      {"MyData.isPlayerDie", [] { return nlohmann::json(MyData::isPlayerDie); }},
      {"MyData.isPlayerReborn", [] { return nlohmann::json(MyData::isPlayerReborn); }},
      {"MyData.hasFirstBlood", [] { return nlohmann::json(MyData::hasFirstBlood); }},
      {"MyData.hasFindPlayer", [] { return nlohmann::json(MyData::hasFindPlayer); }},
      {"GameData.CurrentRwdPlacement",
       [] { return nlohmann::json(std::string(EnumName(GameData::CurrentRwdPlacement))); }},
      {"GameData.CurrentSkeletonType",
       [] { return nlohmann::json(std::string(EnumName(GameData::CurrentSkeletonType))); }},
      {"GameData.isThirdMap", [] { return nlohmann::json(GameData::isThirdMap); }},
      {"GameData.totalKillEnemyCount", [] { return nlohmann::json(GameData::totalKillEnemyCount); }},
      {"GameData.shouldGet3XBullet", [] { return nlohmann::json(GameData::shouldGet3XBullet); }},
      {"GameData.isRwdGetBullet", [] { return nlohmann::json(GameData::isRwdGetBullet); }},
      {"GameData.passedLevel", [] { return nlohmann::json(GameData::passedLevel); }},
      {"GameData.part1Map1Star", [] { return nlohmann::json(GameData::part1Map1Star); }},
      {"GameData.part1Map2Star", [] { return nlohmann::json(GameData::part1Map2Star); }},
      {"GameData.part1Map3Star", [] { return nlohmann::json(GameData::part1Map3Star); }},
      {"GameData.TotalKillSkeletons", [] { return nlohmann::json(GameData::TotalKillSkeletons); }},
  };
  // The table is static, so the reference stays valid after the return and callers need no copy.
  return table;
}

}  // namespace

// The names come out in the map's byte order, not in the order they are written above. All
// "GameData." names precede the "MyData." ones, and capitals sort before lower case, so
// "MyData.PassLevelTime" comes before "MyData.canShowReviewPanel".
const std::vector<std::string>& StoreFieldNames() {
  // The lambda runs once, on the first call; later calls return the same finished list.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (auto& [k, v] : Table()) n.push_back(k);
    return n;
  }();
  return names;
}

// An empty result means only that the name is unknown, which keeps it apart from fields whose
// value is 0 or false.
std::optional<nlohmann::json> ReadStoreField(std::string_view name) {
  auto& t = Table();
  // The map's default comparison takes std::string only, so the view is copied into one. The match
  // is exact, case and prefix included: "GameData.passedLevel" is found, "passedLevel" is not.
  auto it = t.find(std::string(name));
  if (it == t.end()) return std::nullopt;
  // The reader runs here, so two calls with the same name can give different values as the game
  // goes on.
  return it->second();
}

}  // namespace drive
