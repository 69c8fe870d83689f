/*
 * Rebuilds the whole list on each ShowMoreGames: old entries go, then the ids offered on this
 * platform are walked, and each one that is downloaded and has a readable icon gets an entry.
 * shown_ grows with the entries, and its size gives the next one its grid place.
 */
#include "game/ads/more_games_list.h"

#include <algorithm>

#include "game/ads/my_ads.h"
#include "game/util/sound_manager.h"
#include "platform/engine/app/application.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/listen.h"
#include "platform/engine/ui/rect_transform.h"

using namespace bb;

namespace {
template <class T>
T* Part(GameObject* entry, const char* name) {
  Transform* t = entry->transform()->Find(name);
  return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
}  // namespace

void MoreGamesList::Awake() {
  // A second Awake would otherwise add another click handler to the close button.
  if (wired_) return;
  wired_ = true;
  OnClick(closeBtn.get(), this, [](MoreGamesList& list) {
    SoundManager::PlayBtnSound();
    list.HideMoreGames();
  });
}

void MoreGamesList::ShowMoreGames() {
  MyAds* my = MyAds::Current();
  if (!my || !content || !entryTemplate) return;
  // Old entries leave the list before the new ones are numbered.
  while (content->childCount() > 0) {
    // Always takes child 0, since detaching it lowers childCount and so ends the loop.
    GameObject* old = content->GetChild(0)->gameObject();
    old->SetActive(false);
    old->transform()->SetParent(nullptr, false);
    Destroy(old);
  }
  shown_.clear();
  for (int id : my->CurrentPlatformIconADsIDList) {
    const auto& done = my->HasDownloadedIconADsIDList;
    if (std::find(done.begin(), done.end(), id) == done.end()) continue;
    std::shared_ptr<Texture> icon = my->IconTexture(id);
    if (!icon) continue;  // a cache file that does not decode is left out
    GameObject* entry = Instantiate(entryTemplate, content.get());
    if (!entry) return;
    if (auto* image = Part<Image>(entry, "icon")) image->texture = icon;
    if (auto* name = Part<Text>(entry, "name")) name->text = my->IconADName(id);
    if (auto* rt = entry->GetComponent<RectTransform>()) {
      // With 4 columns the sixth entry has at = 5, so column 1 and row 1: x = -330 + 220 = -110, y
      // = 120 - 260 = -140. The max keeps a columns value of 0 from dividing by zero.
      int at = static_cast<int>(shown_.size()), perRow = std::max(columns, 1);
      rt->anchoredPosition = {firstEntryAt.x + entryStep.x * static_cast<float>(at % perRow),
                              firstEntryAt.y - entryStep.y * static_cast<float>(at / perRow)};
    }
    OnClick(entry->GetComponent<Button>(), this, [id](MoreGamesList& list) { list.OnClickEntry(id); });
    shown_.push_back(id);
  }
  gameObject()->SetActive(!shown_.empty());
}

void MoreGamesList::HideMoreGames() { gameObject()->SetActive(false); }

void MoreGamesList::OnClickEntry(int id) {
  SoundManager::PlayBtnSound();
  if (MyAds* my = MyAds::Current()) Application::OpenURL(my->IconADStoreURL(id));
}
