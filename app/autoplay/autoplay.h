#pragma once
// The autoplay bot: plays by itself through the player's inputs and the
// interface's buttons, plus two QA shortcuts (turning to a target and the
// teleport). It prints one line per level and a summary at the end.
#include <functional>
#include <set>
#include <string>

#include "platform/engine/core/engine.h"

class Autoplay {
 public:
  using Print = std::function<void(const std::string&)>;
  explicit Autoplay(Print print);
  ~Autoplay();

  // Decides this frame's inputs and clicks; call before each frame.
  void BeforeFrame();
  // A win or a game over was reached and the bot is back home (or there is no home).
  bool finished() const { return finished_; }
  std::string Summary() const;

  int levelsPassed() const { return passed_; }
  int levelsFailed() const { return failed_; }

 private:
  void WatchProgress();
  bool HandlePanels();
  void Hunt();
  void ReleaseInputs();

  Print print_;
  bool finished_ = false;
  bool endReached_ = false;  // a win or game over: head home
  int passed_ = 0;
  int failed_ = 0;
  int kills_ = 0;
  // The level under way.
  std::string map_;
  int level_ = 0;
  double levelStart_ = 0;
  bool passShown_ = false;
  bool overShown_ = false;
  bool winShown_ = false;
  bool leftHome_ = false;
  // Clicks are spaced out like a player's, and each button waits for the panel to settle.
  double nextClick_ = 0;
  bb::Ref<bb::GameObject> lastClicked_;
  double lastClickAt_ = -10;
  std::set<std::string> offerTaken_;  // offer slots pressed while the offer is up
  std::set<std::string> stuck_;       // buttons that did nothing when pressed, until the next level
  int repeats_ = 0;
  // Hunting.
  bb::Ref<bb::GameObject> target_;
  double sinceSight_ = 0;
  double nextTeleport_ = 0;
  double nextKey_ = 0;
};
