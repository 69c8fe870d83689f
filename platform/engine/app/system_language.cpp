/*
 * Translates between SystemLanguage values, their names and locale strings by way of one table.
 * SystemLanguageFromLocale tries the whole string as a language name first, then splits it as a
 * locale and looks up its language code, with extra rules for Chinese.
 */
#include "platform/engine/app/system_language.h"

#include <array>
#include <cctype>
#include <utility>
#include <vector>

namespace bb {

namespace {

struct Entry {
  SystemLanguage language;
  const char* name;
  const char* code;  // ISO 639-1
};

// The two Chinese variants have empty codes because "zh" alone cannot tell them apart; they are
// found by name or by the script and region rules below.
constexpr std::array<Entry, 20> kLanguages = {{
    {SystemLanguage::Unknown, "Unknown", ""},
    {SystemLanguage::English, "English", "en"},
    {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::Spanish, "Spanish", "es"},
    {SystemLanguage::Turkish, "Turkish", "tr"},
    {SystemLanguage::Arabic, "Arabic", "ar"},
    {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::Indonesian, "Indonesian", "id"},
    {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"},
    {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"},
    {SystemLanguage::Japanese, "Japanese", "ja"},
    {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", ""},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", ""},
    {SystemLanguage::Persian, "Persian", "fa"},
    {SystemLanguage::Uzbek, "Uzbek", "uz"},
    {SystemLanguage::German, "German", "de"},
}};

// The cast to unsigned char is needed because tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::string SystemLanguageName(SystemLanguage language) {
  for (const Entry& e : kLanguages)
    if (e.language == language) return e.name;
  return "Unknown";
}

SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  std::string text = Lower(locale);
  for (const Entry& e : kLanguages)
    if (text == Lower(e.name) && e.language != SystemLanguage::Unknown) return e.language;
  // Drop the encoding and modifier: "zh_CN.UTF-8@pinyin" -> "zh_cn".
  text = text.substr(0, text.find_first_of(".@"));
  std::vector<std::string> parts;
  size_t start = 0;
  // The bound includes the size itself, so even an empty string yields one empty part and parts[0]
  // below exists. "pt-BR" arrives as "pt-br" and gives "pt" and "br".
  while (start <= text.size()) {
    size_t sep = text.find_first_of("_-", start);
    parts.push_back(text.substr(start, sep == std::string::npos ? std::string::npos : sep - start));
    if (sep == std::string::npos) break;
    start = sep + 1;
  }
  const std::string& code = parts[0];
  if (code == "zh") {
    // The first part that matches decides, so "zh-Hans-HK" is simplified because "hans" comes
    // before "hk". "zh" with no known script or region stays plain Chinese.
    for (size_t i = 1; i < parts.size(); ++i) {
      const std::string& p = parts[i];
      if (p == "hans" || p == "cn" || p == "sg") return SystemLanguage::ChineseSimplified;
      if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
  }
  if (code == "in") return SystemLanguage::Indonesian;  // the older code for Indonesian
  // Entries with an empty code are skipped, or an empty locale would match Unknown's row and the
  // variants' rows. Regions are ignored here, and a locale such as "C" ends as Unknown.
  for (const Entry& e : kLanguages)
    if (*e.code && code == e.code) return e.language;
  return SystemLanguage::Unknown;
}

}  // namespace bb
