#pragma once
// The self-promotion icon: a button that pops in with the next downloaded
// icon every 4 seconds; a tap opens the promoted game's store page. Put it on
// an object above the button, so hiding the button keeps the cycle running.
#include "platform/engine/core/engine.h"

namespace bb {
class Button;
class Image;
class Text;
}  // namespace bb

class MyIconAD : public bb::Component {
 public:
  bb::Ref<bb::Button> myIconADBtn;
  bb::Ref<bb::Text> myIconADName;
  bb::Ref<bb::Image> myIconADImage;
  bool showIconAD = false;

  void ShowMyIconAD();
  void HideMyIconAD();
  void OnClickMyIconADBtn();

  void Awake() override;

 private:
  bb::Routine StartShowIconAD();
  bool wired_ = false;
};
