/*
 * Keeps the self-promotion state in the static StandIn fields; the public show and hide calls
 * ignore the ad passed in and record only its kind.
 */
#include "game/home/home_self_promo.h"

#include <algorithm>

namespace HomeSelfPromo {
namespace {
// Showing twice keeps a single entry.
void Show(const std::string& what) {
  auto& s = StandIn::shown;
  if (std::find(s.begin(), s.end(), what) == s.end()) s.push_back(what);
}
void Hide(const std::string& what) {
  auto& s = StandIn::shown;
  s.erase(std::remove(s.begin(), s.end(), what), s.end());
}
}  // namespace

// Reads before clearing: true once, then false until ResetForNewRun.
bool TakeFirstLogin() {
  bool first = StandIn::isFirstLogin;
  StandIn::isFirstLogin = false;
  return first;
}

std::string Version() { return StandIn::version; }

void ShowVideo(const bb::Ref<MyVideoAD>&) { Show("video"); }
void HideVideo(const bb::Ref<MyVideoAD>&) { Hide("video"); }
void ShowIcon(const bb::Ref<MyIconAD>&) { Show("icon"); }
void HideIcon(const bb::Ref<MyIconAD>&) { Hide("icon"); }

void ResetForNewRun() {
  StandIn::isFirstLogin = true;
  StandIn::version.clear();
  StandIn::shown.clear();
}
}  // namespace HomeSelfPromo
