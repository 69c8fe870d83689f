// The bot's clicks: on each panel the button a player would press.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "app/autoplay/autoplay.h"
#include "app/drive/object_find.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/event_system.h"
#include "platform/engine/ui/rect_transform.h"

namespace {

// In order of preference when several are up at once.
const char* const kPreferred[] = {
    "EnterBtn",               // privacy consent: agree
    "closePassLevelInfoBtn",  // level passed: next level
    "videoAdd3XBulletBtn",    // ammunition offer: take it
    "closeAddAmmoPanelBtn",
    "videoAddHealthBtn",  // low health: full health for a video
    "freeAddHealthBtn",
    "pauseResumeBtn",
    "exitNoBtn",
    "backHomeBtn",      // map complete
    "winHomeBtn",       // game won: home
    "continueBtn",      // died: revive for a video
    "gameOverExitBtn",  // game over: home
    "playBtn",          // home: play
    "part1Level1Btn",   // home: the first map
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

bool Centre(bb::GameObject* go, bb::Vector2& at) {
  auto* rt = go->GetComponent<bb::RectTransform>();
  if (!rt) return false;
  bb::Rect r = rt->GetScreenRect();
  if (r.width < 1 || r.height < 1) return false;  // scaled away
  at = r.center();
  return true;
}

// Only what a player could tap: the button must be the widget a press at its
// centre reaches (not covered by a loading screen, not scaled to nothing).
bool Clickable(bb::GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  auto* b = go->GetComponent<bb::Button>();
  if (!b || !b->IsInteractable()) return false;
  auto* w = bb::World::CurrentOrNull();
  bb::Vector2 at;
  if (!w || !Centre(go, at)) return false;
  return w->Service<bb::EventSystem>().WidgetAt(at) == b;
}

void PressAtCentre(bb::GameObject* go) {
  bb::Vector2 at;
  if (auto* w = bb::World::CurrentOrNull(); w && Centre(go, at)) w->Service<bb::EventSystem>().Click(at);
}

bool ActiveNamed(const std::string& name) { return drive::FindByName(name, false) != nullptr; }

// The offer's slots: a gun slot while it is free (no video marker), an
// ammunition slot while it shows its gift face. Else -1.
// A pressed slot stays up (a drawn gun's slot does nothing more), so each is pressed once per offer.
int OfferRank(const std::string& name, const std::set<std::string>& taken) {
  for (const char* slot : {"A", "B", "C"}) {
    bool gun = name == std::string("chooseWeapon") + slot + "Btn";
    bool ammo = name == std::string("chooseBullet") + slot + "Btn";
    if (!gun && !ammo) continue;
    if (taken.count(name)) return -1;
    if (gun) return ActiveNamed(std::string("chooseWeaponVideo") + slot) ? -1 : 90;
    return ActiveNamed(std::string("chooseBullet") + slot + "GiftObj") ? 90 : -1;
  }
  return -2;
}

// 0 best; -1 not a button the bot presses on its own.
int Rank(const std::string& name, const std::set<std::string>& offerTaken) {
  if (int r = OfferRank(name, offerTaken); r != -2) return r;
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
  if (!ActiveNamed("chooseWeaponUI")) offerTaken_.clear();
  std::vector<bb::GameObject*> buttons;
  if (auto* w = bb::World::CurrentOrNull())
    for (bb::GameObject* r : w->roots()) Collect(r, buttons);
  bb::GameObject* best = nullptr;
  int bestRank = 1 << 30;
  for (bb::GameObject* go : buttons) {
    int r = Rank(go->name, offerTaken_);
    if (r < 0 || stuck_.count(go->name) || !Clickable(go)) continue;
    if (r < bestRank) {
      best = go;
      bestRank = r;
    }
  }
  if (!best) return paused;
  if (now < nextClick_) return true;
  // A button that did not take its panel away is not pressed again at once.
  if (best == lastClicked_.get() && now < lastClickAt_ + 2.0) return paused;
  // Pressed three times and still there (a video that is not ready): let it be, take the next choice.
  repeats_ = best == lastClicked_.get() ? repeats_ + 1 : 0;
  if (repeats_ >= 3) {
    stuck_.insert(best->name);
    repeats_ = 0;
    return paused;
  }
  if (std::getenv("BB_BOT_TRACE")) std::fprintf(stderr, "bot: click %s at %.2f\n", best->name.c_str(), now);
  PressAtCentre(best);
  if (OfferRank(best->name, {}) != -2) offerTaken_.insert(best->name);
  lastClicked_ = bb::Ref<bb::GameObject>(best);
  lastClickAt_ = now;
  nextClick_ = now + 0.4;
  return true;
}
