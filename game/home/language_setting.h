#pragma once
// The language list of the settings panel: one button per language, the
// current one highlighted. A tap switches the texts at once; the choice is
// not saved (each start begins with the device's language).
#include "game/home/language_manager.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/ui/button.h"

class LanguageSetting : public bb::Component {
 public:
  bb::Color selectedColor{1.0f, 0.78f, 0.2f, 1};
  bb::Color defaultColor = bb::Color::white();
  bb::Ref<bb::Button> englishBtn;
  bb::Ref<bb::Button> persianBtn;
  bb::Ref<bb::Button> russianBtn;
  bb::Ref<bb::Button> spanishBtn;
  bb::Ref<bb::Button> uzbekBtn;
  bb::Ref<bb::Button> turkishBtn;
  bb::Ref<bb::Button> arabicBtn;
  bb::Ref<bb::Button> frenchBtn;
  bb::Ref<bb::Button> indonesianBtn;
  bb::Ref<bb::Button> ukrainianBtn;
  bb::Ref<bb::Button> vietnameseBtn;
  bb::Ref<bb::Button> thailandBtn;
  bb::Ref<bb::Button> portugueseBtn;
  bb::Ref<bb::Button> japaneseBtn;
  bb::Ref<bb::Button> koreanBtn;
  bb::Ref<bb::Button> chineseSimBtn;
  bb::Ref<bb::Button> chineseTraBtn;
  bb::Ref<bb::Button> germanBtn;

  void Awake() override;
  void OnEnable() override;

  void OnClickEnglishBtn();
  void OnClickPersianBtn();
  void OnClickRussianBtn();
  void OnClickSpanishBtn();
  void OnClickUzbekBtn();
  void OnClickTurkishBtn();
  void OnClickArabicBtn();
  void OnClickFrenchBtn();
  void OnClickIndonesianBtn();
  void OnClickUkrainianBtn();
  void OnClickVietnameseBtn();
  void OnClickThailandBtn();
  void OnClickPortugueseBtn();
  void OnClickJapaneseBtn();
  void OnClickKoreanBtn();
  void OnClickChineseSimBtn();
  void OnClickChineseTraBtn();
  void OnClickGermanBtn();

  // The button field of a language, in the order of the fields above.
  struct Entry {
    bb::Ref<bb::Button> LanguageSetting::*button;
    LanguageManager::Languages language;
    void (LanguageSetting::*handler)();
  };
  static const Entry (&Entries())[LanguageManager::kLanguageCount];
  bb::Button* ButtonOf(LanguageManager::Languages language) const;

 private:
  void Choose(LanguageManager::Languages language);
  void PaintAll(bb::Color color);
  void Paint(bb::Button* button, bb::Color color);
};
