/*
 * Makes one bot decision per frame. BeforeFrame first lets WatchProgress read the scene and the
 * level interface and keep the tallies, then offers the frame to HandlePanels, and calls Hunt only
 * when no panel claimed it. The held inputs are cleared on the frame the run finishes, on each
 * frame a panel takes and on destruction, so no fire or movement stays pressed.
 */
#include "app/autoplay/autoplay.h"

#include <cstdio>

#include "app/drive/object_find.h"
#include "app/drive/player_access.h"
#include "game/level/tovo_game_ui.h"
#include "platform/fps/player_event_handler.h"
#include "platform/fps/player_input.h"

namespace {

bool Active(const char* name) { return drive::FindByName(name, false) != nullptr; }

std::string Fixed1(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

}  // namespace

Autoplay::Autoplay(Print print) : print_(std::move(print)) {}

Autoplay::~Autoplay() { ReleaseInputs(); }

void Autoplay::ReleaseInputs() {
  if (auto* in = drive::FindPlayerInput()) in->held = {};
}

std::string Autoplay::Summary() const {
  return "autoplay: " + std::to_string(passed_) + " levels passed, " + std::to_string(failed_) + " failed, " +
         std::to_string(kills_) + " kills, " + Fixed1(bb::Time::unscaledTimeD) + " s, ended in " +
         bb::SceneManager::ActiveSceneName();
}

void Autoplay::WatchProgress() {
  Tovo_GameUI* ui = Tovo_GameUI::Instance ? &*Tovo_GameUI::Instance : nullptr;
  std::string scene = bb::SceneManager::ActiveSceneName();
  if (scene == "Home") {
    if (endReached_ && leftHome_) finished_ = true;
    return;
  }
  leftHome_ = true;
  if (!ui) return;
  // A new scene or level number starts a new record: the latches below let each panel count once
  // per level, though it stays up for many frames.
  if (scene != map_ || ui->currentLevelCount != level_) {
    map_ = scene;
    level_ = ui->currentLevelCount;
    levelStart_ = bb::Time::timeD;
    passShown_ = overShown_ = winShown_ = false;
    stuck_.clear();
  }
  auto health = [&] {
    // Adding a half before the cast rounds to the nearest whole: 99.6 prints as 100.
    auto* ev = ui->myPlayerEvent ? &*ui->myPlayerEvent : nullptr;
    return ev ? static_cast<int>(ev->Health() + 0.5f) : 0;
  };
  auto line = [&](const char* what, int kills) {
    print_(map_ + " level " + std::to_string(level_) + " " + what + ": " + std::to_string(kills) + " kills, " +
           Fixed1(bb::Time::timeD - levelStart_) + " s, health " + std::to_string(health()));
  };
  bool passed = Active("passLevelUI") || Active("levelCompleteUI");
  if (passed && !passShown_) {
    passShown_ = true;
    ++passed_;
    kills_ += ui->currentLevelMaxEnemyCount;
    line("passed", ui->currentLevelMaxEnemyCount);
    if (Active("levelCompleteUI")) endReached_ = true;
  }
  // The winning level shows the win panel instead of the pass panel; it is passed all the same.
  if (Active("winUI") && !winShown_) {
    winShown_ = true;
    endReached_ = true;
    // If the pass panel has already counted this level, only the win line is printed.
    if (!passShown_) {
      passShown_ = true;
      ++passed_;
      kills_ += ui->currentLevelMaxEnemyCount;
      line("passed", ui->currentLevelMaxEnemyCount);
    }
    print_(map_ + " won");
  }
  if (Active("gameOverUI") && !overShown_) {
    overShown_ = true;
    ++failed_;
    // With a maximum of 10 and a current count of 4, 6 kills are added.
    int k = ui->currentLevelMaxEnemyCount - ui->currentLevelEnemyCount;
    kills_ += k;
    line("failed", k);
    endReached_ = true;
  }
  // Without a home scene there is nowhere to return to.
  if (endReached_ && !bb::SceneManager::Exists("Home")) finished_ = true;
}

void Autoplay::BeforeFrame() {
  if (finished_) return;
  WatchProgress();
  if (finished_) {
    ReleaseInputs();
    return;
  }
  // True also comes back while the game is paused with nothing to press, so the bot does not hunt
  // then.
  if (HandlePanels()) {
    ReleaseInputs();
    return;
  }
  Hunt();
}
