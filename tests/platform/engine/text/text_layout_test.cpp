// Shaping and order on the game's real fonts: joined Arabic and Persian, Thai marks on their
// consonants, mixed runs in reading order, wrapping, and Thai at the Latin size.
#include <gtest/gtest.h>

#include <hb.h>

#include <algorithm>
#include <string>

#include "platform/engine/text/font_chain.h"
#include "platform/engine/text/glyph_atlas.h"
#include "platform/engine/text/text_layout.h"

using namespace bb::text;

namespace {

const FontChain& Fonts() { return FontChain::Interface(); }

bool FontsPresent() { return Fonts().size() == 3; }

// The glyph a face uses for one character on its own.
uint32_t Isolated(const char* utf8) {
  TextBlock b = Layout(Fonts(), utf8, 40);
  return b.lines.at(0).glyphs.at(0).glyph;
}

}  // namespace

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FontsPresent()) GTEST_SKIP() << "the interface fonts are not installed";
  }
};

TEST_F(TextLayoutTest, ArabicLettersJoinAndRunRightToLeft) {
  // "بيت": three joined letters, no longer the isolated forms; the first letter is drawn rightmost.
  TextBlock b = Layout(Fonts(), "بيت", 40);
  ASSERT_EQ(b.lines.size(), 1u);
  const LaidLine& line = b.lines[0];
  EXPECT_TRUE(line.rightToLeft);
  ASSERT_EQ(line.glyphs.size(), 3u);
  EXPECT_NE(line.glyphs.back().glyph, Isolated("ب")) << "the first letter takes its initial form";
  EXPECT_NE(line.glyphs.front().glyph, Isolated("ت")) << "the last letter takes its final form";
  EXPECT_FALSE(b.HasMissingGlyphs());
}

TEST_F(TextLayoutTest, LamAlefBecomesOneLigature) {
  TextBlock b = Layout(Fonts(), "لا", 40);
  EXPECT_EQ(b.lines.at(0).glyphs.size(), 1u);
}

TEST_F(TextLayoutTest, PersianLettersJoinToo) {
  TextBlock b = Layout(Fonts(), "گپ", 40);  // gaf, pe: letters Arabic itself lacks
  ASSERT_EQ(b.lines.at(0).glyphs.size(), 2u);
  EXPECT_NE(b.lines[0].glyphs.back().glyph, Isolated("گ"));
  EXPECT_FALSE(b.HasMissingGlyphs());
}

// A number and a Latin name inside Arabic keep their own left-to-right order, placed where the
// right-to-left sentence puts them.
TEST_F(TextLayoutTest, NumbersAndLatinWordsInsideArabicKeepTheirOrder) {
  TextBlock b = Layout(Fonts(), "المستوى 12 AK47", 40);
  const LaidLine& line = b.lines.at(0);
  EXPECT_TRUE(line.rightToLeft);
  // Visual left to right: "AK47", space, "12", space, the Arabic word.
  auto glyphOf = [](const char* s) { return Layout(Fonts(), s, 40).lines.at(0).glyphs.at(0).glyph; };
  ASSERT_GE(line.glyphs.size(), 8u);
  EXPECT_EQ(line.glyphs[0].glyph, glyphOf("A"));
  EXPECT_EQ(line.glyphs[1].glyph, glyphOf("K"));
  EXPECT_EQ(line.glyphs[2].glyph, glyphOf("4"));
  EXPECT_EQ(line.glyphs[3].glyph, glyphOf("7"));
  EXPECT_EQ(line.glyphs[5].glyph, glyphOf("1"));
  EXPECT_EQ(line.glyphs[6].glyph, glyphOf("2"));
}

TEST_F(TextLayoutTest, LatinTextWithAnArabicWordRunsLeftToRight) {
  TextBlock b = Layout(Fonts(), "Go بيت now", 40);
  EXPECT_FALSE(b.lines.at(0).rightToLeft);
  EXPECT_EQ(b.lines[0].glyphs.front().glyph, Layout(Fonts(), "G", 40).lines[0].glyphs[0].glyph);
}

TEST_F(TextLayoutTest, ThaiMarksSitOverTheirConsonantWithoutAdvancing) {
  // "กี่": consonant, vowel above, tone mark above that: one cell wide, marks stacked.
  TextBlock alone = Layout(Fonts(), "ก", 40);
  TextBlock marked = Layout(Fonts(), "กี่", 40);
  ASSERT_EQ(marked.lines.at(0).glyphs.size(), 3u);
  EXPECT_NEAR(marked.lines[0].width, alone.lines.at(0).width, 0.5f);
  const PlacedGlyph& vowel = marked.lines[0].glyphs[1];
  const PlacedGlyph& tone = marked.lines[0].glyphs[2];
  EXPECT_FALSE(vowel.x == tone.x && vowel.y == tone.y && vowel.glyph == tone.glyph);
  EXPECT_FALSE(marked.HasMissingGlyphs());
}

// The Thai font is scaled so a consonant stands as tall as a Latin x.
TEST_F(TextLayoutTest, ThaiIsDrawnAtTheLatinSize) {
  GlyphAtlas atlas(512);
  auto ink = [&](const char* s) {
    TextBlock b = Layout(Fonts(), s, 60);
    const PlacedGlyph& g = b.lines.at(0).glyphs.at(0);
    const int em = static_cast<int>(Fonts().EmPixels(60) * Fonts().face(g.face).scale + 0.5f);
    return atlas.Get(Fonts(), g.face, g.glyph, em).height;
  };
  EXPECT_NEAR(ink("ก"), ink("x"), 2);
  EXPECT_NEAR(ink("น"), ink("n"), 3);
}

TEST_F(TextLayoutTest, WrapsAtSpacesBetweenIdeographsAndInsideAnOverlongWord) {
  TextBlock words = Layout(Fonts(), "Pause Pause Pause", 30, 160);
  EXPECT_GE(words.lines.size(), 2u);
  for (const LaidLine& l : words.lines) EXPECT_LE(l.width, 160.5f);
  TextBlock han = Layout(Fonts(), "抵制不良游戏拒绝盗版游戏", 30, 100);
  EXPECT_GE(han.lines.size(), 3u);
  for (const LaidLine& l : han.lines) EXPECT_LE(l.width, 100.5f);
  TextBlock longWord = Layout(Fonts(), "Nutzungsbedingungen", 30, 80);
  EXPECT_GE(longWord.lines.size(), 2u);
  TextBlock breaks = Layout(Fonts(), "one\ntwo", 30);
  EXPECT_EQ(breaks.lines.size(), 2u);
}

// Thai has no spaces between words: a line breaks between dictionary words, never inside one.
TEST_F(TextLayoutTest, ThaiWrapsBetweenWords) {
  // ความ|เป็น|ส่วนตัว|ของ|เรา, in a box that ends inside ส่วนตัว.
  const float wrap = Layout(Fonts(), "ความเป็นส่ว", 30).Width() + 0.5f;
  TextBlock b = Layout(Fonts(), "ความเป็นส่วนตัวของเรา", 30, wrap);
  ASSERT_GE(b.lines.size(), 2u);
  EXPECT_TRUE(b.lines[0].chars == U"ความเป็น") << "the first line ends inside a word";
  for (const LaidLine& l : b.lines) EXPECT_LE(l.width, wrap + 0.5f);
}

TEST_F(TextLayoutTest, AFaceMissingACharacterShowsAsAMissingGlyph) {
  EXPECT_TRUE(Layout(Fonts(), "\U0001F9FF", 30).HasMissingGlyphs());  // no face has this emoji
  EXPECT_FALSE(Layout(Fonts(), "Oʻzbekcha Tiếng Việt", 30).HasMissingGlyphs());
}

TEST(TextDecode, MalformedBytesReadAsReplacementCharacters) {
  EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD");
  EXPECT_EQ(DecodeUtf8("\xE0\xB8\x81"), U"\u0E01");
  EXPECT_EQ(DecodeUtf8("\xFF"
                       "b"),
            U"\uFFFDb");
}

TEST(GlyphAtlas, AFullAtlasStartsAgainEmpty) {
  if (!FontsPresent()) GTEST_SKIP() << "the interface fonts are not installed";
  GlyphAtlas atlas(64);
  const int start = atlas.generation();
  for (uint32_t g = 36; g < 80; ++g) atlas.Get(Fonts(), 0, g, 30);
  EXPECT_GT(atlas.generation(), start);
  EXPECT_LT(atlas.glyphCount(), 44u);
  const AtlasGlyph& a = atlas.Get(Fonts(), 0, 40, 30);
  EXPECT_GT(a.width, 0);
}

// The map holds only the rows its glyphs use, and what it asks to send covers each glyph with the
// blank row above and below, which a filtered read at the glyph's edge takes in.
TEST(GlyphAtlas, HoldsAndSendsOnlyTheRowsItsGlyphsUse) {
  if (!FontsPresent()) GTEST_SKIP() << "the interface fonts are not installed";
  GlyphAtlas atlas(512);
  EXPECT_EQ(atlas.rows(), 0);
  EXPECT_GE(atlas.dirtyTop(), atlas.dirtyBottom());  // nothing to send yet
  const AtlasGlyph a = atlas.Get(Fonts(), 0, 40, 30);
  ASSERT_GT(a.height, 0);
  EXPECT_EQ(atlas.rows(), a.y + a.height + 1);
  EXPECT_EQ(atlas.dirtyTop(), a.y - 1);
  EXPECT_EQ(atlas.dirtyBottom(), a.y + a.height + 1);
  auto row = [&](int y) {
    return std::vector<uint8_t>(atlas.pixels().begin() + y * atlas.size(),
                                atlas.pixels().begin() + (y + 1) * atlas.size());
  };
  EXPECT_EQ(row(a.y - 1), std::vector<uint8_t>(atlas.size(), 0));
  EXPECT_EQ(row(a.y + a.height), std::vector<uint8_t>(atlas.size(), 0));
  atlas.MarkUploaded();
  // A glyph on the same shelf sends its own rows again; nothing else grows.
  const AtlasGlyph b = atlas.Get(Fonts(), 0, 41, 30);
  EXPECT_EQ(b.y, a.y);
  EXPECT_EQ(atlas.dirtyTop(), b.y - 1);
  EXPECT_EQ(atlas.dirtyBottom(), b.y + b.height + 1);
  EXPECT_EQ(atlas.rows(), std::max(a.y + a.height, b.y + b.height) + 1);
}
