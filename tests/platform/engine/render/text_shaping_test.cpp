#include <gtest/gtest.h>

#include "platform/engine/render/text_shaping.h"

using namespace bb::TextShaping;

namespace {

std::string U8(std::u32string s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

struct Case {
  const char* what;
  std::u32string in, joined, visual;
};

// Joined shapes by position (isolated, final, initial, medial), the lam-alef
// ligature, letters that never join the next one, and the visual order of
// right-to-left lines with Latin words and numbers in them.
TEST(TextShaping, JoinsArabicLettersAndOrdersLinesForDrawing) {
  const Case cases[] = {
      {"latin passes", U"Play 3", U"Play 3", U"Play 3"},
      {"two beh", U"\u0628\u0628", U"\uFE91\uFE90", U"\uFE90\uFE91"},
      {"three beh", U"\u0628\u0628\u0628", U"\uFE91\uFE92\uFE90", U"\uFE90\uFE92\uFE91"},
      {"lam alef", U"\u0644\u0627", U"\uFEFB", U"\uFEFB"},
      {"beh lam alef", U"\u0628\u0644\u0627", U"\uFE91\uFEFC", U"\uFEFC\uFE91"},
      // Persian "Farsi": alef and reh join only the letter before them.
      {"farsi", U"\u0641\u0627\u0631\u0633\u06CC", U"\uFED3\uFE8E\uFEAD\uFEB3\uFBFD",
       U"\uFBFD\uFEB3\uFEAD\uFE8E\uFED3"},
      {"number in rtl", U"\u0628 12", U"\uFE8F 12", U"12 \uFE8F"},
      {"arabic in ltr", U"Hi \u0628\u0628", U"Hi \uFE91\uFE90", U"Hi \uFE90\uFE91"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinArabic(U8(c.in)), U8(c.joined)) << c.what;
    EXPECT_EQ(VisualLine(JoinArabic(U8(c.in))), U8(c.visual)) << c.what;
  }
  EXPECT_FALSE(HasArabic("剩余时间：Play"));
  EXPECT_TRUE(HasArabic(U8(U"x\u0628")));
}

}  // namespace
