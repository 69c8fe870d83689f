#include "game/level/tovo_game_ui.h"
#include "platform/engine/ui/graphic.h"

using namespace bb;

Routine Tovo_GameUI::StartShowTips(std::string text) {
  if (tipsUI) tipsUI->SetActive(true);
  if (tipsText) tipsText->text = text;
  co_await WaitForSeconds{2.0f};
  if (tipsUI) tipsUI->SetActive(false);
}

// A newer tip takes the panel over: the older one's timer would hide it early.
void Tovo_GameUI::ShowTips(const std::string& text) {
  StopCoroutine("StartShowTips");
  StartCoroutine(StartShowTips(text), "StartShowTips");
}

void Tovo_GameUI::OnShowTipsUI() {
  if (tipsUI) tipsUI->SetActive(true);
}
