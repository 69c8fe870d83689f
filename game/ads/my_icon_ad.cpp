/*
 * Runs the show cycle of the promotion icon. ShowMyIconAD starts a coroutine that asks MyAds for
 * an icon, pops the button in, waits, hides it and begins again; HideMyIconAD, which a tap also
 * calls, ends it. The showIconAD flag is the loop's condition, and the coroutine is started and
 * stopped by name, so the strings must match.
 */
#include "game/ads/my_icon_ad.h"

#include "game/ads/my_ads.h"
#include "game/util/sound_manager.h"
#include "platform/engine/app/application.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/listen.h"
#include "platform/tween/shortcuts.h"

using namespace bb;

namespace {
GameObject* ButtonObject(const Ref<Button>& button) { return button ? button->gameObject() : nullptr; }
}  // namespace

void MyIconAD::Awake() {
  // The flag keeps a repeated Awake from adding a second click handler, which would open the store
  // page twice per tap.
  if (wired_ || !myIconADBtn) return;
  wired_ = true;
  OnClick(myIconADBtn.get(), this, &MyIconAD::OnClickMyIconADBtn);
}

void MyIconAD::ShowMyIconAD() {
  MyAds* my = MyAds::Current();
  if (!my || !my->showIconAD || !my->HasIconAD()) return;
  showIconAD = true;
  StopCoroutine("StartShowIconAD");  // one cycle at a time
  StartCoroutine(StartShowIconAD(), "StartShowIconAD");
}

void MyIconAD::HideMyIconAD() {
  if (GameObject* go = ButtonObject(myIconADBtn)) go->SetActive(false);
  showIconAD = false;
  StopCoroutine("StartShowIconAD");
}

void MyIconAD::OnClickMyIconADBtn() {
  SoundManager::PlayBtnSound();
  if (MyAds* my = MyAds::Current()) Application::OpenURL(my->currentIconADStoreURL);
  HideMyIconAD();
}

Routine MyIconAD::StartShowIconAD() {
  while (showIconAD) {
    GameObject* button = ButtonObject(myIconADBtn);
    MyAds* my = MyAds::Current();
    // No usable icon this time (none downloaded, or its file does not decode): try again next cycle.
    std::shared_ptr<Texture> icon = my ? my->IconSprite() : nullptr;
    if (button && icon) {
      // Shrunk before it is activated, so the button does not flash at full size before the tween
      // starts.
      button->transform()->SetLocalScale(Vector3{0, 0, 0});
      if (myIconADImage) myIconADImage->texture = icon;
      if (myIconADName) myIconADName->text = my->currentIconADName;
      button->SetActive(true);
      DOScale(button->transform(), 1.0f, 0.3f).SetEase(Ease::OutQuad);
    }
    co_await WaitForSeconds{4};
    // The button is looked up again because it may have been destroyed during the wait.
    if (GameObject* go = ButtonObject(myIconADBtn)) go->SetActive(false);
  }
}
