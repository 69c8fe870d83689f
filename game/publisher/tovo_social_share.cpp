/*
 * Takes a picture of the screen, shows it in a panel while the game is paused, and shares it with
 * a text. TakeScreenshot hides the banner and starts the coroutine that fills screenshotTexture,
 * which ShareScreenshotAndText later writes to a file. Sharing and closing both end the pause and
 * go through ShowBannerAgain, which uses bannerWasWanted_ to bring back what the screenshot hid.
 */
#include "game/publisher/tovo_social_share.h"

#include "game/ads/ads.h"
#include "game/publisher/nuvo.h"
#include "platform/engine/app/screen_capture.h"
#include "platform/engine/app/share_sheet.h"
#include "platform/engine/io/image.h"
#include "platform/engine/io/paths.h"
#include "platform/engine/ui/listen.h"
#include "platform/fps/gameplay.h"

using namespace bb;

namespace {

// Searches the scene only when Nuvo carries no facade; the result can still be null, so callers
// check it.
Ads* TheAds() {
  if (Nuvo::Instance && Nuvo::Instance->ads) return Nuvo::Instance->ads.get();
  return World::Current().FindObjectOfType<Ads>();
}

void SetAll(const std::vector<Ref<GameObject>>& objects, bool active) {
  for (const auto& go : objects)
    if (go) go->SetActive(active);
}

}  // namespace

void Tovo_SocialShare::Start() {
  // Built once, so a channel changed after this does not reach the shared text.
  shareText = shareSubject + " " + Nuvo::StoreURL();
  SetAll(shareWatermark, false);
  OnClick(shareScreenshotBtn.get(), this, [](Tovo_SocialShare& s) {
    s.ShareScreenshotAndText();
    if (s.shareUI) s.shareUI->SetActive(false);
  });
  OnClick(closeShareBtn.get(), this, &Tovo_SocialShare::CloseShareUI);
  for (const Ref<Button>& b : screenshotBtns) OnClick(b.get(), this, &Tovo_SocialShare::TakeScreenshot);
}

void Tovo_SocialShare::TakeScreenshot() {
  if (Ads* ads = TheAds()) {
    // Read before the banner is hidden. The "or" keeps a yes from an earlier shot, since a second
    // one may find the banner already hidden.
    bannerWasWanted_ = bannerWasWanted_ || ads->BannerNeedShow;
    ads->HideBannerAd();
  }
  StartCoroutine(IEStartTakeScreenshot(), "IEStartTakeScreenshot");
}

Routine Tovo_SocialShare::IEStartTakeScreenshot() {
  SetAll(shareWatermark, true);
  SetAll(hideObjectsWhileScreenshot, false);
  // Waits until the frame is drawn with the watermark on and the listed objects off. The panel is
  // shown only after the screen is read, so this shot does not bring it into the picture.
  co_await EndOfFrame{};
  // A new picture each time; the previous one goes when nothing shows it any more.
  screenshotTexture = std::make_shared<Texture>(ScreenCapture::ReadScreenRgb());
  screenshotTexture->name = screenshotName;
  if (shareUI) shareUI->SetActive(true);
  if (screenshotImage) {
    screenshotImage->texture = screenshotTexture;
    screenshotImage->preserveAspect = true;
  }
  SetAll(shareWatermark, false);
  SetAll(hideObjectsWhileScreenshot, true);
  Gameplay::isPaused = true;
  co_await NextFrame{};
}

std::string Tovo_SocialShare::ScreenshotFile() const { return Paths::TemporaryCachePath() + "/" + screenshotName; }

void Tovo_SocialShare::ShareScreenshotAndText() {
  Gameplay::isPaused = false;
  ShareRequest request;
  request.text = shareText;
  // A missing picture or a failed write falls back to sharing the text alone.
  if (screenshotTexture && ImageCodec::WritePng(*screenshotTexture, ScreenshotFile()))
    ShareSheet::ShareWithFile(request, ScreenshotFile());
  else
    ShareSheet::Share(request);
  ShowBannerAgain();
}

void Tovo_SocialShare::ShareText() { ShowBannerAgain(); }

void Tovo_SocialShare::CloseShareUI() {
  if (shareUI) shareUI->SetActive(false);
  Gameplay::isPaused = false;
  ShowBannerAgain();
}

void Tovo_SocialShare::ShowBannerAgain() {
  Ads* ads = TheAds();
  if (!ads) return;
  bool wanted = isBannerShow || bannerWasWanted_;
  // Cleared once used, so an old shot cannot bring the banner back later; without a facade the
  // early return keeps it for the next call.
  bannerWasWanted_ = false;
  if (wanted) ads->ShowBannerAd();
}
