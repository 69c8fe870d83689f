/*
 * Drives the language buttons from one table that ties a button field, a language and a click
 * handler together. Awake wires the handlers, each handler passes its language to Choose, and
 * Choose sets the reader's language and moves the highlight. OnEnable rebuilds the highlight from
 * the shared language manager, so it also picks up a choice stored there while the panel was
 * closed.
 */
#include "game/home/language_setting.h"

#include "game/publisher/nuvo.h"
#include "game/util/sound_manager.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/listen.h"

using Languages = LanguageManager::Languages;
using S = LanguageSetting;

// Returns a reference to the whole array, so its length stays part of the type and range-for
// works. The rows hold member pointers, which lets all panels share one static table.
const S::Entry (&S::Entries())[LanguageManager::kLanguageCount] {
  // A row left out would be zero-filled: English with null member pointers, which Awake would then
  // apply to this.
  static const Entry entries[LanguageManager::kLanguageCount] = {
      {&S::englishBtn, Languages::English, &S::OnClickEnglishBtn},
      {&S::persianBtn, Languages::Persian, &S::OnClickPersianBtn},
      {&S::russianBtn, Languages::Russian, &S::OnClickRussianBtn},
      {&S::spanishBtn, Languages::Spanish, &S::OnClickSpanishBtn},
      {&S::uzbekBtn, Languages::Uzbek, &S::OnClickUzbekBtn},
      {&S::turkishBtn, Languages::Turkish, &S::OnClickTurkishBtn},
      {&S::arabicBtn, Languages::Arabic, &S::OnClickArabicBtn},
      {&S::frenchBtn, Languages::French, &S::OnClickFrenchBtn},
      {&S::indonesianBtn, Languages::Indonesian, &S::OnClickIndonesianBtn},
      {&S::ukrainianBtn, Languages::Ukrainian, &S::OnClickUkrainianBtn},
      {&S::vietnameseBtn, Languages::Vietnamese, &S::OnClickVietnameseBtn},
      {&S::thailandBtn, Languages::Thai, &S::OnClickThailandBtn},
      {&S::portugueseBtn, Languages::Portuguese, &S::OnClickPortugueseBtn},
      {&S::japaneseBtn, Languages::Japanese, &S::OnClickJapaneseBtn},
      {&S::koreanBtn, Languages::Korean, &S::OnClickKoreanBtn},
      {&S::chineseSimBtn, Languages::ChineseSimplified, &S::OnClickChineseSimBtn},
      {&S::chineseTraBtn, Languages::ChineseTraditional, &S::OnClickChineseTraBtn},
      {&S::germanBtn, Languages::German, &S::OnClickGermanBtn},
  };
  return entries;
}

// Searches by language because rows do not follow the enum numbers: Persian is 15 but sits at
// index 1. An unassigned button also gives null, which Paint accepts.
bb::Button* S::ButtonOf(Languages language) const {
  for (const Entry& e : Entries())
    if (e.language == language) return (this->*e.button).get();
  return nullptr;
}

void S::Awake() {
  for (const Entry& e : Entries()) bb::OnClick((this->*e.button).get(), this, e.handler);
}

void S::OnEnable() {
  // Clears the highlight left from the last time the panel was open; painting the selected button
  // must come after, or it would be erased.
  PaintAll(defaultColor);
  Languages current = (Nuvo::Instance && Nuvo::Instance->languageManager)
                          ? Nuvo::Instance->languageManager->settingLanguage
                          : Languages::English;
  Paint(ButtonOf(current), selectedColor);
}

// The highlight follows the argument, so it moves even when no manager exists to remember the
// choice.
void S::Choose(Languages language) {
  SoundManager::PlayBtnSound();
  SetReaderLanguage(language);
  PaintAll(defaultColor);
  Paint(ButtonOf(language), selectedColor);
}

void S::PaintAll(bb::Color color) {
  for (const Entry& e : Entries()) Paint((this->*e.button).get(), color);
}

// A button without an Image on its own object keeps its look.
void S::Paint(bb::Button* button, bb::Color color) {
  if (!button) return;
  if (auto* image = button->GetComponent<bb::Image>()) image->color = color;
}

// The handlers take no argument because the table stores them as plain void member pointers.
void S::OnClickEnglishBtn() { Choose(Languages::English); }
void S::OnClickPersianBtn() { Choose(Languages::Persian); }
void S::OnClickRussianBtn() { Choose(Languages::Russian); }
void S::OnClickSpanishBtn() { Choose(Languages::Spanish); }
void S::OnClickUzbekBtn() { Choose(Languages::Uzbek); }
void S::OnClickTurkishBtn() { Choose(Languages::Turkish); }
void S::OnClickArabicBtn() { Choose(Languages::Arabic); }
void S::OnClickFrenchBtn() { Choose(Languages::French); }
void S::OnClickIndonesianBtn() { Choose(Languages::Indonesian); }
void S::OnClickUkrainianBtn() { Choose(Languages::Ukrainian); }
void S::OnClickVietnameseBtn() { Choose(Languages::Vietnamese); }
void S::OnClickThailandBtn() { Choose(Languages::Thai); }
void S::OnClickPortugueseBtn() { Choose(Languages::Portuguese); }
void S::OnClickJapaneseBtn() { Choose(Languages::Japanese); }
void S::OnClickKoreanBtn() { Choose(Languages::Korean); }
void S::OnClickChineseSimBtn() { Choose(Languages::ChineseSimplified); }
void S::OnClickChineseTraBtn() { Choose(Languages::ChineseTraditional); }
void S::OnClickGermanBtn() { Choose(Languages::German); }
