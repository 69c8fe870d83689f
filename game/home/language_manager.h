#pragma once
// Chooses the text language once at start-up from the device's language and
// loads the text table. Lives on the persistent services object; other
// components reach it as Nuvo::Instance->languageManager.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/app/system_language.h"
#include "platform/engine/core/component.h"

class LanguageManager : public bb::Component {
 public:
  // The numbers are fixed: buttons and saved data of other builds use them.
  enum class Languages : int {
    English = 0,
    Russian = 1,
    Spanish = 2,
    Turkish = 3,
    Arabic = 4,
    French = 5,
    Indonesian = 6,
    Ukrainian = 7,
    Vietnamese = 8,
    Thai = 9,
    Portuguese = 10,
    Japanese = 11,
    Korean = 12,
    ChineseSimplified = 13,
    ChineseTraditional = 14,
    Persian = 15,
    Uzbek = 16,
    German = 17,
  };
  static constexpr int kLanguageCount = 18;

  Languages settingLanguage = Languages::English;

  void Awake() override;
};

// The reader's column name of a language ("English", "ChineseSimplified", ...).
std::string LanguageName(LanguageManager::Languages language);
std::optional<LanguageManager::Languages> LanguageFromName(std::string_view name);
// The start-up language for a device language: English for anything without its own column
// choice (Chinese without a script, Persian, Uzbek, unknown).
LanguageManager::Languages LanguageForSystem(bb::SystemLanguage system);
// Sets the reader's language; the current language manager (if any) remembers the choice.
void SetReaderLanguage(LanguageManager::Languages language);
