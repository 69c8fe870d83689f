/*
 * Carries a level from its setup to its pass. LoadLevel takes the counts from the level table,
 * resets the counters and starts one routine for crates and one for skeletons. CrateList and
 * SkeletonList remember what those routines spawned, so that RecycleObjs can hand it back to the
 * pool. Every death reported to OnEnemyDie lowers currentLevelEnemyCount, and CheckIfPassLevel
 * turns a count of zero into the pass or win panel. RecordLevelPassStars, called from the pass
 * panel, turns the level number into stars and map unlocks.
 */
#include <algorithm>

#include "game/level/level_table.h"
#include "game/level/number_text.h"
#include "game/level/tovo_game_ui.h"
#include "game/state/game_data.h"
#include "game/state/my_data.h"
#include "game/state/saved_keys.h"
#include "game/state/state_flow.h"
#include "game/util/delay_to_invoke.h"
#include "game/util/my_pool_manager.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/slider.h"

using namespace bb;

void Tovo_GameUI::LoadLevel() {
  // Frees the nodes the last level used before CreateCrate draws from them again.
  for (auto& node : newCrateNodes)
    if (node) node->SetOccupied(false);
  crateNodesExhausted_ = false;
  // A level without a row keeps the counts and skeleton type already set.
  if (const LevelRow* row = FindLevelRow(currentLevelCount)) {
    currentLevelMaxEnemyCount = row->skeletons;
    currentCrateNullCount = row->crateNull;
    currentCrateGetBulletCount = row->crateGetBullet;
    GameData::CurrentSkeletonType = row->skeletonType;
  }
  currentLevelEnemyCount = currentLevelMaxEnemyCount;
  isLevelPassed = false;
  if (hasEnemyCountText) hasEnemyCountText->text = NumberText(currentLevelEnemyCount);
  if (enemySlider) enemySlider->SetValue(1);
  // Must come before the two routines start: each clears its list first, and objects still listed
  // then would be forgotten without being despawned.
  RecycleObjs();
  StartCoroutine(
      CreateCrate(crateNullTemplate, currentCrateNullCount, crateGetBulletTemplate, currentCrateGetBulletCount),
      "CreateCrate");
  // The last level holds one skeleton back. With 10 in the row, 9 are spawned here while the
  // counter starts at 10; after 9 kills it reads 1 and CheckIfPassLevel brings in the Mage.
  int skeletons = currentLevelCount == kLastLevel ? currentLevelMaxEnemyCount - 1 : currentLevelMaxEnemyCount;
  StartCoroutine(CreateEnemy(skeletonTemplate, skeletons, nullptr, 0), "CreateEnemy");
}

// Redraws until a free node comes up, marks it taken and leaves its index and position in
// currentCrateNodeID and crateBornPos for PlaceCrates. Returns -1 when none is free.
int Tovo_GameUI::ChooseCrateNode() {
  const int n = static_cast<int>(newCrateNodes.size());
  // A missing node counts as taken; without a free one the draw below would never end.
  bool anyFree = std::any_of(newCrateNodes.begin(), newCrateNodes.end(),
                             [](const Ref<NewCrateNode>& c) { return c && !c->IsOccupied(); });
  if (!anyFree) return -1;
  int id = Random::RangeInt(0, n - 1);
  while (!newCrateNodes[static_cast<size_t>(id)] || newCrateNodes[static_cast<size_t>(id)]->IsOccupied())
    id = Random::RangeInt(0, n - 1);
  NewCrateNode* node = newCrateNodes[static_cast<size_t>(id)].get();
  currentCrateNodeID = id;
  crateBornPos = node->transform()->position();
  node->SetOccupied(true);
  return id;
}

void Tovo_GameUI::PlaceCrates(const Template* t, int count) {
  if (newCrateNodes.empty()) return;
  Transform* parent = MyPoolManager::Instance() ? MyPoolManager::Instance()->myTransform.get() : nullptr;
  for (int i = 0; i < count; ++i) {
    if (ChooseCrateNode() < 0) {
      // CreateCrate calls this function twice per level; the flag limits the warning to one until
      // LoadLevel resets it.
      if (!crateNodesExhausted_)
        Debug::LogWarning("Tovo_GameUI: every crate node is taken; level " + NumberText(currentLevelCount) +
                          " places no more crates");
      crateNodesExhausted_ = true;
      return;
    }
    if (GameObject* crate = MyPoolManager::Spawn(t, crateBornPos, Quaternion::identity(), parent)) {
      CrateList.emplace_back(crate);
      if (NewCrateNode* node = newCrateNodes[static_cast<size_t>(currentCrateNodeID)].get()) node->crate = crate;
    }
  }
}

// The first kind takes its nodes before the second, so a shortage falls on the second: with 10
// free nodes and counts of 8 and 4, only 2 of the second kind are placed.
Routine Tovo_GameUI::CreateCrate(const Template* first, int firstCount, const Template* second, int secondCount) {
  CrateList.clear();
  PlaceCrates(first, firstCount);
  co_await WaitForSeconds{0.2f};
  PlaceCrates(second, secondCount);
}

Routine Tovo_GameUI::CreateEnemy(const Template* first, int firstCount, const Template* second, int secondCount) {
  SkeletonList.clear();
  for (int i = 1; i <= firstCount; ++i) {
    co_await WaitForSeconds{0.2f};
    if (GameObject* s = MyPoolManager::Spawn(first)) SkeletonList.emplace_back(s);
  }
  for (int i = 1; i <= secondCount; ++i) {
    co_await WaitForSeconds{0.2f};
    if (GameObject* s = MyPoolManager::Spawn(second)) SkeletonList.emplace_back(s);
  }
  // Raised once, after the last spawn; 10 skeletons at 0.2 s apart put it about 2 s after the
  // start.
  OnEnemyStartMove.Raise();
}

void Tovo_GameUI::OnEnemyDie() {
  // The kill count, a pass and the guns' reserves saved at the pass: one write to disk.
  PlayerPrefs::Batch saves;
  --currentLevelEnemyCount;
  ++GameData::totalKillEnemyCount;
  if (hasEnemyCountText) hasEnemyCountText->text = NumberText(currentLevelEnemyCount);
  // The test on the maximum keeps a level with no skeletons from dividing by zero.
  if (enemySlider && currentLevelMaxEnemyCount > 0)
    enemySlider->SetValue(
        Round(static_cast<float>(currentLevelEnemyCount) / static_cast<float>(currentLevelMaxEnemyCount)));
  WriteThrough(SavedKeys::TotalKillSkeletons, GameData::TotalKillSkeletons, GameData::TotalKillSkeletons + 1);
  CheckIfPassLevel();
}

void Tovo_GameUI::CheckIfPassLevel() {
  if (currentLevelCount == kLastLevel && currentLevelEnemyCount == 1) {
    GameData::CurrentSkeletonType = GameData::SkeletonType::Mage;
    MyPoolManager::Spawn(skeletonTemplate);  // not listed: it is not the spawn routine's
    // Raised again here because this spawn bypasses CreateEnemy, which raises it for its own
    // skeletons.
    OnEnemyStartMove.Raise();
  }
  if (currentLevelEnemyCount > 0) return;
  currentLevelEnemyCount = 0;
  isLevelPassed = true;
  WriteThrough(SavedKeys::PassLevelTime, MyData::PassLevelTime, MyData::PassLevelTime + 1);
  if (currentLevelCount == kLastLevel && GameData::isThirdMap) {
    // Center's last level is recorded here because ShowWinUI, unlike ShowPassLevelUI, does not
    // call RecordLevelPassStars.
    if (SceneManager::ActiveSceneName() == "Center") {
      WriteThrough(SavedKeys::part1Map3Star, GameData::part1Map3Star, 3);
      WriteThrough(SavedKeys::passedLevel, GameData::passedLevel, std::max(GameData::passedLevel, 13));
    }
    CanNotMoveAndShoot();
    StartCoroutine(ShowWinUI(), "ShowWinUI");
  } else {
    // The player keeps control for one more second after the pass. The Ref is tested when that
    // second is up, as the component may be gone by then.
    StartCoroutine(DelayToInvoke::DelayToInvokeDo(
                       [ref = Ref<Tovo_GameUI>(this)] {
                         if (ref) ref->CanNotMoveAndShoot();
                       },
                       1.0f),
                   "DelayToInvoke");
    StartCoroutine(ShowPassLevelUI(), "ShowPassLevelUI");
  }
  if (MyData::canShowReviewPanel == 0) WriteThrough(SavedKeys::canShowReviewPanel, MyData::canShowReviewPanel, 1);
}

void Tovo_GameUI::RecycleObjs() {
  for (auto& crate : CrateList)
    if (crate) MyPoolManager::Despawn(crate.get());
  for (auto& skeleton : SkeletonList)
    if (skeleton) MyPoolManager::Despawn(skeleton.get());
  // With the lists emptied, a second call finds nothing to despawn.
  CrateList.clear();
  SkeletonList.clear();
}

namespace {
// The map-unlock code only ever grows: a replay from level 1 must not lock maps opened before.
void RaisePassedLevel(int code) {
  WriteThrough(SavedKeys::passedLevel, GameData::passedLevel, std::max(GameData::passedLevel, code));
}

// Ties a map's scene name to its star count in memory, the key that count is saved under and the
// code its first star raises passedLevel to.
struct MapStars {
  const char* map;
  int* stars;
  const char* key;
  int unlockCode;
};
}  // namespace

void RecordLevelPassStars(const std::string& map, int level) {
  const MapStars maps[] = {
      {"MazeWall", &GameData::part1Map1Star, SavedKeys::part1Map1Star, 11},
      {"Bridge", &GameData::part1Map2Star, SavedKeys::part1Map2Star, 12},
      {"Center", &GameData::part1Map3Star, SavedKeys::part1Map3Star, 13},
  };
  PlayerPrefs::Batch saves;
  for (const MapStars& m : maps) {
    if (map != m.map) continue;
    // A replay starts the stars over: a map at 3 drops to 0 at level 1, then climbs to 1 at level
    // 3, 2 at level 6 and 3 at level 9. passedLevel is left alone.
    if (level == 1 || level == 2) {
      WriteThrough(m.key, *m.stars, 0);
    } else if (level >= 3 && level <= 5) {
      // The unlock goes with the first star, so levels 4 and 5 change nothing once level 3 has
      // written it.
      if (*m.stars <= 0) {
        WriteThrough(m.key, *m.stars, 1);
        RaisePassedLevel(m.unlockCode);
      }
    } else if (level >= 6 && level <= 8) {
      if (*m.stars < 2) WriteThrough(m.key, *m.stars, 2);
    } else if (level == 9) {
      if (*m.stars < 3) WriteThrough(m.key, *m.stars, 3);
    }
    return;
  }
}
