#pragma once
// The self-promotion video panel in two layouts (HPAD and SPAD): plays the
// chosen cached video, shows its name and title, opens the store page on a
// tap. The panel of a layout is the parent object of its ad button.
#include "platform/engine/core/engine.h"

namespace bb {
class AudioSource;
class Button;
class Text;
class VideoPlayer;
}  // namespace bb

class MyVideoAD : public bb::Component {
 public:
  bb::Ref<bb::Button> HPADBtn;
  bb::Ref<bb::Button> CloseHPADBtn;
  bb::Ref<bb::VideoPlayer> HPADVideoPlayer;
  bb::Ref<bb::Text> HPADNameText;
  bb::Ref<bb::Text> HPADTitleText;
  bb::Ref<bb::AudioSource> HPADAudioSource;
  bb::Ref<bb::Button> SPADBtn;
  bb::Ref<bb::Button> CloseSPADBtn;
  bb::Ref<bb::VideoPlayer> SPADVideoPlayer;
  bb::Ref<bb::Text> SPADNameText;
  bb::Ref<bb::Text> SPADTitleText;
  bb::Ref<bb::AudioSource> SPADAudioSource;

  bool HasVideoAD();
  void ShowMyVideoAD();
  void ShowHPAD();
  void ShowSPAD();
  void HideMyVideoAD();
  void OnClickVideoAD();
  void OnClickCloseVideoAD();

  void Awake() override;

 private:
  bool wired_ = false;
};
