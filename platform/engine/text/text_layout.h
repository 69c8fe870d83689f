#pragma once
// A label's text as glyphs: split into paragraphs at line breaks, each given the direction of its
// first strong letter (FriBidi), wrapped to a width, every line put in visual order and each run
// shaped by HarfBuzz in the face the font chain picks. Arabic and Persian letters join, Thai
// marks sit on their consonants, and a number or a Latin name inside Arabic keeps its own order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/text/font_chain.h"

namespace bb::text {

struct PlacedGlyph {
  int face = 0;
  uint32_t glyph = 0;  // 0: the face lacks the character (it draws as a box)
  float x = 0;         // the glyph's origin from the line's left end, pixels
  float y = 0;         // from the baseline, pixels, y down
};

struct LaidLine {
  std::vector<PlacedGlyph> glyphs;  // left to right
  float width = 0;
  bool rightToLeft = false;  // the direction of the line's paragraph
  std::u32string chars;      // the line's characters in reading order
};

struct TextBlock {
  std::vector<LaidLine> lines;
  float pixels = 0;  // the font size: the height of one line
  float ascent = 0;  // the baseline's distance from a line's top
  float Width() const;
  float Height() const { return pixels * static_cast<float>(lines.size()); }
  bool HasMissingGlyphs() const;
};

// `pixels`: the font size; `wrapWidth`: lines break at the last opportunity (a space, between
// ideographs, between Thai words, a zero-width space) before it, or inside a word that alone is wider; 0 never wraps.
TextBlock Layout(const FontChain& fonts, std::string_view utf8, float pixels, float wrapWidth = 0);

// The text as code points; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

}  // namespace bb::text
