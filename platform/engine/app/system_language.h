#pragma once
// The device's language, from the settings' override or the locale of the
// environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
#include <string>
#include <string_view>

namespace bb {

enum class SystemLanguage {
  Unknown,
  English,
  Russian,
  Spanish,
  Turkish,
  Arabic,
  French,
  Indonesian,
  Ukrainian,
  Vietnamese,
  Thai,
  Portuguese,
  Japanese,
  Korean,
  Chinese,  // no script or region given
  ChineseSimplified,
  ChineseTraditional,
  Persian,
  Uzbek,
  German,
};

// "zh_CN.UTF-8", "zh-Hant-TW", "pt_BR", "de", or a language name ("German").
SystemLanguage SystemLanguageFromLocale(std::string_view locale);
std::string SystemLanguageName(SystemLanguage language);

}  // namespace bb
