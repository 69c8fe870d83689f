/*
 * Maps between the Languages numbers, their text names and the device's language. Awake loads the
 * text table, picks a start language and hands its name to the localization reader.
 * SetReaderLanguage does that last step for later choices and also stores the choice in the shared
 * manager.
 */
#include "game/home/language_manager.h"

#include <array>

#include "game/publisher/nuvo.h"
#include "platform/engine/app/application.h"
#include "platform/engine/io/localization.h"

using Languages = LanguageManager::Languages;

namespace {
// Indexed by the enum value, so the order must follow Languages: entry 13 is "ChineseSimplified".
// A forgotten name would still compile and leave a null pointer at the end.
constexpr std::array<const char*, LanguageManager::kLanguageCount> kNames = {
    "English",    "Russian",    "Spanish",   "Turkish",           "Arabic",
    "French",     "Indonesian", "Ukrainian", "Vietnamese",        "Thai",
    "Portuguese", "Japanese",   "Korean",    "ChineseSimplified", "ChineseTraditional",
    "Persian",    "Uzbek",      "German"};
}  // namespace

std::string LanguageName(Languages language) {
  // A number outside the enum, such as 18 or -1, falls back to English instead of reading past the
  // table.
  int i = static_cast<int>(language);
  return (i >= 0 && i < LanguageManager::kLanguageCount) ? kNames[i] : "English";
}

// The match is exact: "German" gives value 17, "german" gives nullopt.
std::optional<Languages> LanguageFromName(std::string_view name) {
  for (int i = 0; i < LanguageManager::kLanguageCount; ++i)
    if (name == kNames[i]) return static_cast<Languages>(i);
  return std::nullopt;
}

Languages LanguageForSystem(bb::SystemLanguage system) {
  using S = bb::SystemLanguage;
  switch (system) {
    case S::Arabic: return Languages::Arabic;
    case S::French: return Languages::French;
    case S::German: return Languages::German;
    case S::Indonesian: return Languages::Indonesian;
    case S::Japanese: return Languages::Japanese;
    case S::Korean: return Languages::Korean;
    case S::Portuguese: return Languages::Portuguese;
    case S::Russian: return Languages::Russian;
    case S::Spanish: return Languages::Spanish;
    case S::Thai: return Languages::Thai;
    case S::Turkish: return Languages::Turkish;
    case S::Ukrainian: return Languages::Ukrainian;
    case S::Vietnamese: return Languages::Vietnamese;
    case S::ChineseSimplified: return Languages::ChineseSimplified;
    case S::ChineseTraditional: return Languages::ChineseTraditional;
    default: return Languages::English;
  }
}

void SetReaderLanguage(Languages language) {
  bb::Localization::SetLanguage(LanguageName(language));
  // Keeps the settings panel's highlight in step with the texts when it is opened again.
  if (Nuvo::Instance && Nuvo::Instance->languageManager) Nuvo::Instance->languageManager->settingLanguage = language;
}

void LanguageManager::Awake() {
  // A second services object is being removed; the first manager already chose.
  if (Nuvo::Instance && Nuvo::Instance->languageManager && Nuvo::Instance->languageManager.get() != this) return;
  bb::Localization::Load("Localization");
  // Sets its own field directly, so the choice is kept even while Nuvo::Instance is still null.
  settingLanguage = LanguageForSystem(bb::Application::systemLanguage());
  bb::Localization::SetLanguage(LanguageName(settingLanguage));
}
