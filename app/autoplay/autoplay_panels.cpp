// The bot's clicks: on each panel the button a player would press.
#include <algorithm>
#include <cctype>

#include "app/autoplay/autoplay.h"
#include "app/drive/object_find.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/ui_lookup.h"

namespace {

// In order of preference when several are up at once.
const char* const kPreferred[] = {
    "EnterBtn",               // privacy consent: agree
    "closePassLevelInfoBtn",  // level passed: next level
    "videoAdd3XBulletBtn",    // ammunition offer: take it
    "closeAddAmmoPanelBtn",
    "freeAddHealthBtn",
    "pauseResumeBtn",
    "exitNoBtn",
    "backHomeBtn",            // map complete
    "gameOverExitBtn",        // game over: home
    "playBtn",                // home: play
    "part1Level1",            // home: the first map
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool Clickable(bb::GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  auto* b = go->GetComponent<bb::Button>();
  return b && b->IsInteractable();
}

// 0 best; -1 not a button the bot presses on its own.
int Rank(const std::string& name) {
  for (size_t i = 0; i < std::size(kPreferred); ++i)
    if (name == kPreferred[i]) return static_cast<int>(i);
  std::string n = Lower(name);
  bool btn = n.size() > 3 && n.compare(n.size() - 3, 3, "btn") == 0;
  if (!btn) return -1;
  // Free guns and offers first, then whatever closes a panel.
  if (n.rfind("free", 0) == 0 || n.rfind("get", 0) == 0 || n.rfind("take", 0) == 0) return 100;
  if (n.find("close") != std::string::npos) return 200;
  return -1;
}

void Collect(bb::GameObject* go, std::vector<bb::GameObject*>& out) {
  if (!go->activeInHierarchy() || go->IsDestroyPending()) return;
  if (go->GetComponent<bb::Button>()) out.push_back(go);
  for (bb::Transform* c : go->transform()->children()) Collect(c->gameObject(), out);
}

}  // namespace

bool Autoplay::HandlePanels() {
  double now = bb::Time::unscaledTimeD;
  bool paused = bb::Time::timeScale == 0;
  std::vector<bb::GameObject*> buttons;
  if (auto* w = bb::World::CurrentOrNull())
    for (bb::GameObject* r : w->roots()) Collect(r, buttons);
  bb::GameObject* best = nullptr;
  int bestRank = 1 << 30;
  for (bb::GameObject* go : buttons) {
    int r = Rank(go->name);
    if (r < 0 || !Clickable(go)) continue;
    if (r < bestRank) {
      best = go;
      bestRank = r;
    }
  }
  if (!best) return paused;
  if (now < nextClick_) return true;
  // A button that did not take its panel away is not pressed again at once.
  if (best == lastClicked_.get() && now < lastClickAt_ + 2.0) return paused;
  bb::UI::Click(best);
  lastClicked_ = bb::Ref<bb::GameObject>(best);
  lastClickAt_ = now;
  nextClick_ = now + 0.4;
  return true;
}
