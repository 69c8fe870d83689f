#pragma once
// Screenshot with watermarks: shows the watermark objects and hides others
// for exactly the captured frame, previews the picture, pauses the player
// behind the preview, and writes it as a PNG to the temporary cache folder.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/engine.h"
#include "platform/engine/ui/graphic.h"

namespace bb {
class Button;
}

class Tovo_SocialShare : public bb::Component {
 public:
  std::shared_ptr<bb::Texture> screenshotTexture;
  std::string screenshotPath;
  bb::Ref<bb::Image> screenshotImage;
  bb::Ref<bb::GameObject> shareUI;
  std::vector<bb::Ref<bb::GameObject>> shareWatermark;
  std::string screenshotName = "Share.png";
  std::string shareText;
  std::string shareSubject = "Join me on this game, it's awesome!";
  std::vector<bb::Ref<bb::GameObject>> hideObjectsWhileScreenshot;
  bool isBannerShow = false;
  // The preview's share and close buttons, and the camera buttons that take a capture.
  bb::Ref<bb::Button> shareScreenshotBtn, closeShareBtn;
  std::vector<bb::Ref<bb::Button>> screenshotBtns;

  void TakeScreenshot();
  // Writes the capture, hands it and shareText to the share sheet, unpauses.
  void ShareScreenshotAndText();
  void ShareText();
  // The preview's close: hides it, lets the player go on and brings the banner back.
  void CloseShareUI();

  // Where the capture is written.
  std::string ScreenshotFile() const;

  // Wires the buttons.
  void Start() override;

 private:
  bb::Routine IEStartTakeScreenshot();
  void ShowBannerAgain();
  bool bannerWasWanted_ = false;  // the screen wanted the banner before the capture hid it
};
