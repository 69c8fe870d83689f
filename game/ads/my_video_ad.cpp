/*
 * Drives a promotional video panel that exists in two layouts, picked by isHPAD on the current
 * MyAds. ShowMyVideoAD fills the player, name and title of the picked layout at once and schedules
 * the matching show half a second later; that show turns its own panel on and the other off.
 * Closing and hiding share one path that also drops a pending show. The helpers accept unset
 * references, so a layout that lacks a part still works with the rest.
 */
#include "game/ads/my_video_ad.h"

#include "game/ads/my_ads.h"
#include "game/util/sound_manager.h"
#include "platform/engine/app/application.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/listen.h"
#include "platform/engine/ui/video_player.h"

using namespace bb;

namespace {

GameObject* Panel(const Ref<Button>& adButton) {
  if (!adButton) return nullptr;
  Transform* parent = adButton->transform()->parent();
  return parent ? parent->gameObject() : nullptr;
}

void SetPanel(const Ref<Button>& adButton, bool shown) {
  if (GameObject* panel = Panel(adButton)) panel->SetActive(shown);
}

// Reads the panel's own flag, so a panel that is switched on under a hidden ancestor still counts
// as shown.
bool PanelShown(const Ref<Button>& adButton) {
  GameObject* panel = Panel(adButton);
  return panel && panel->activeSelf();
}

void Play(const Ref<VideoPlayer>& player, const std::string& path) {
  if (!player) return;
  player->url = path;
  // A hidden panel starts it when shown (play on awake); a shown one switches now.
  if (player->gameObject()->activeInHierarchy()) player->Play();
}

void SetText(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

// The wired_ flag keeps a second call from registering the click handlers twice. Each audio source
// is looked up on its player's object, which replaces a reference set earlier.
void MyVideoAD::Awake() {
  if (wired_) return;
  wired_ = true;
  for (Button* b : {HPADBtn.get(), SPADBtn.get()}) OnClick(b, this, &MyVideoAD::OnClickVideoAD);
  for (Button* b : {CloseHPADBtn.get(), CloseSPADBtn.get()}) OnClick(b, this, &MyVideoAD::OnClickCloseVideoAD);
  if (HPADVideoPlayer) HPADAudioSource = HPADVideoPlayer->gameObject()->GetComponent<AudioSource>();
  if (SPADVideoPlayer) SPADAudioSource = SPADVideoPlayer->gameObject()->GetComponent<AudioSource>();
}

bool MyVideoAD::HasVideoAD() {
  MyAds* my = MyAds::Current();
  return my && my->showVideoAD && my->HasVideoAD();
}

void MyVideoAD::ShowMyVideoAD() {
  MyAds* my = MyAds::Current();
  // Checks the same conditions as HasVideoAD again, so a call made without asking first does
  // nothing.
  if (!my || !my->showVideoAD || !my->HasVideoAD()) return;
  if (my->isHPAD) {
    Play(HPADVideoPlayer, my->currentVideoPlayerURL);
    SetText(HPADNameText, my->currentVideoADName);
    SetText(HPADTitleText, my->currentVideoADTitle);
    // HideMyVideoAD cancels by this name, so the two strings must stay the same.
    Invoke(
        "ShowHPAD", [this] { ShowHPAD(); }, 0.5f);
  } else {
    Play(SPADVideoPlayer, my->currentVideoPlayerURL);
    SetText(SPADNameText, my->currentVideoADName);
    SetText(SPADTitleText, my->currentVideoADTitle);
    Invoke(
        "ShowSPAD", [this] { ShowSPAD(); }, 0.5f);
  }
}

void MyVideoAD::ShowHPAD() {
  SetPanel(HPADBtn, true);
  SetPanel(SPADBtn, false);
  // The volume is read at each show, so a changed sound setting reaches the panel the next time it
  // appears.
  if (HPADAudioSource) HPADAudioSource->volume = SoundManager::soundVolume;
}

void MyVideoAD::ShowSPAD() {
  SetPanel(SPADBtn, true);
  SetPanel(HPADBtn, false);
  if (SPADAudioSource) SPADAudioSource->volume = SoundManager::soundVolume;
}

// A show still waiting its half second is called off too: hidden on the way to
// the map screen, the panel must not pop up over it a moment later.
void MyVideoAD::HideMyVideoAD() {
  CancelInvoke("ShowHPAD");
  CancelInvoke("ShowSPAD");
  SetPanel(HPADBtn, false);
  SetPanel(SPADBtn, false);
}

void MyVideoAD::OnClickVideoAD() {
  Debug::Log("323232323");
  SoundManager::PlayBtnSound();
  if (MyAds* my = MyAds::Current()) Application::OpenURL(my->currentVideoADStoreURL);
  if (PanelShown(HPADBtn)) SetPanel(HPADBtn, false);
  if (PanelShown(SPADBtn)) SetPanel(SPADBtn, false);
}

void MyVideoAD::OnClickCloseVideoAD() {
  SoundManager::PlayBtnSound();
  HideMyVideoAD();
}
