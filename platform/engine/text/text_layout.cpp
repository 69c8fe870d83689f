#include "platform/engine/text/text_layout.h"

#include <fribidi.h>
#include <hb.h>
#include <thai/thwbrk.h>

#include <algorithm>
#include <string>

namespace bb::text {

namespace {

bool Space(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Ideographs, kana and their punctuation break between any two characters.
bool Ideographic(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
         (c >= 0x20000 && c <= 0x2FFFF);
}

// Marks that never start a line (closing punctuation) or end one (opening).
bool NoBreakBefore(char32_t c) {
  return std::u32string_view(U"、。，．：；！？）」』】〕〉》…ー・,.:;!?)%").find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) { return std::u32string_view(U"（「『【〔〈《(").find(c) != std::u32string_view::npos; }

bool Thai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }

// libthai's system dictionary, read when the first Thai run is broken (reading it costs some
// milliseconds, which a start in another language does not pay); null: Thai breaks at spaces only.
ThBrk* ThaiDictionary() {
  static ThBrk* brk = th_brk_new(nullptr);
  return brk;
}

// Thai writes words without spaces: libthai's dictionary finds where a line may break inside a run.
std::vector<bool> ThaiBreaks(const std::u32string& p) {
  std::vector<bool> at(p.size() + 1, false);
  for (size_t a = 0; a < p.size();) {
    if (!Thai(p[a])) {
      ++a;
      continue;
    }
    size_t b = a;
    while (b < p.size() && Thai(p[b])) ++b;
    ThBrk* brk = b - a > 1 ? ThaiDictionary() : nullptr;
    if (brk) {
      const std::wstring run(p.begin() + static_cast<long>(a), p.begin() + static_cast<long>(b));
      std::vector<int> pos(run.size());
      const int n = th_brk_wc_find_breaks(brk, reinterpret_cast<const thwchar_t*>(run.c_str()), pos.data(), pos.size());
      for (int k = 0; k < n; ++k)
        if (pos[static_cast<size_t>(k)] > 0) at[a + static_cast<size_t>(pos[static_cast<size_t>(k)])] = true;
    }
    a = b;
  }
  return at;
}

bool CanBreakBefore(const std::u32string& p, const std::vector<bool>& thai, size_t i) {
  if (i == 0 || i >= p.size()) return false;
  if (thai[i]) return true;
  const char32_t a = p[i - 1], b = p[i];
  if (Space(b)) return false;  // the break comes after the spaces
  if (Space(a) || a == 0x200B) return true;
  if ((Ideographic(a) || Ideographic(b)) && !NoBreakBefore(b) && !NoBreakAfter(a)) return true;
  return false;
}

// Script of each character; common and inherited ones (digits, punctuation, marks) take their
// neighbour's, so they shape in the same run as the letters around them.
std::vector<hb_script_t> Scripts(const std::u32string& p) {
  hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> s(p.size());
  for (size_t i = 0; i < p.size(); ++i) s[i] = hb_unicode_script(uf, p[i]);
  auto weak = [](hb_script_t x) { return x == HB_SCRIPT_COMMON || x == HB_SCRIPT_INHERITED || x == HB_SCRIPT_UNKNOWN; };
  hb_script_t last = HB_SCRIPT_INVALID;
  for (size_t i = 0; i < p.size(); ++i) {
    if (!weak(s[i]))
      last = s[i];
    else if (last != HB_SCRIPT_INVALID)
      s[i] = last;
  }
  hb_script_t next = HB_SCRIPT_LATIN;
  for (size_t i = p.size(); i-- > 0;) {
    if (!weak(s[i]))
      next = s[i];
    else
      s[i] = next;
  }
  return s;
}

struct Paragraph {
  std::u32string chars;
  std::vector<FriBidiCharType> types;
  std::vector<FriBidiLevel> levels;
  std::vector<hb_script_t> scripts;
  std::vector<int> faces;
  FriBidiParType base = FRIBIDI_PAR_ON;
  bool rightToLeft = false;
};

Paragraph Analyse(const FontChain& fonts, std::u32string chars) {
  Paragraph p;
  p.chars = std::move(chars);
  const auto n = static_cast<FriBidiStrIndex>(p.chars.size());
  const auto* str = reinterpret_cast<const FriBidiChar*>(p.chars.data());
  p.types.resize(p.chars.size());
  p.levels.assign(p.chars.size(), 0);
  std::vector<FriBidiBracketType> brackets(p.chars.size());
  if (n > 0) {
    fribidi_get_bidi_types(str, n, p.types.data());
    fribidi_get_bracket_types(str, n, p.types.data(), brackets.data());
    if (!fribidi_get_par_embedding_levels_ex(p.types.data(), brackets.data(), n, &p.base, p.levels.data())) {
      p.base = FRIBIDI_PAR_LTR;
      std::fill(p.levels.begin(), p.levels.end(), 0);
    }
  }
  p.rightToLeft = FRIBIDI_IS_RTL(p.base);
  p.scripts = Scripts(p.chars);
  // One face per stretch of one script and direction: a word never mixes fonts.
  p.faces.assign(p.chars.size(), 0);
  for (size_t a = 0; a < p.chars.size();) {
    size_t b = a + 1;
    while (b < p.chars.size() && p.scripts[b] == p.scripts[a] && p.levels[b] == p.levels[a]) ++b;
    const int face = fonts.FaceFor(std::u32string_view(p.chars).substr(a, b - a));
    std::fill(p.faces.begin() + static_cast<long>(a), p.faces.begin() + static_cast<long>(b), face);
    a = b;
  }
  return p;
}

float UnitsToPixels(const FontChain& fonts, const FontFace& f, float pixels) {
  return fonts.EmPixels(pixels) * f.scale / static_cast<float>(f.unitsPerEm);
}

// Shapes p[lo, hi) with the line [lineLo, lineHi) as context; calls `out` with each glyph in
// visual order (left to right), its cluster (an index into p) and its position in pixels.
template <class F>
void Shape(const FontChain& fonts, const Paragraph& p, size_t lineLo, size_t lineHi, size_t lo, size_t hi, float pixels,
           F&& out) {
  const int faceIndex = p.faces[lo];
  if (faceIndex >= fonts.size()) return;
  const FontFace& face = fonts.face(faceIndex);
  hb_buffer_t* buf = hb_buffer_create();
  hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(p.chars.data() + lineLo),
                      static_cast<int>(lineHi - lineLo), static_cast<unsigned>(lo - lineLo), static_cast<int>(hi - lo));
  hb_buffer_set_direction(buf, FRIBIDI_LEVEL_IS_RTL(p.levels[lo]) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buf, p.scripts[lo]);
  hb_buffer_set_language(buf, hb_language_get_default());
  hb_buffer_set_cluster_level(buf, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  hb_shape(face.hb, buf, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &count);
  const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &count);
  const float k = UnitsToPixels(fonts, face, pixels);
  for (unsigned i = 0; i < count; ++i)
    out(faceIndex, info[i].codepoint, lineLo + info[i].cluster, static_cast<float>(pos[i].x_advance) * k,
        static_cast<float>(pos[i].x_offset) * k, static_cast<float>(pos[i].y_offset) * k);
  hb_buffer_destroy(buf);
}

// Runs of one face, script and level, in logical order, over [lo, hi).
template <class F>
void ForEachRun(const Paragraph& p, size_t lo, size_t hi, F&& f) {
  for (size_t a = lo; a < hi;) {
    size_t b = a + 1;
    while (b < hi && p.faces[b] == p.faces[a] && p.scripts[b] == p.scripts[a] && p.levels[b] == p.levels[a]) ++b;
    f(a, b);
    a = b;
  }
}

// Each character's share of the line's width, shaped in context (a cluster's width goes to its
// first character).
std::vector<float> Advances(const FontChain& fonts, const Paragraph& p, float pixels) {
  std::vector<float> adv(p.chars.size(), 0);
  ForEachRun(p, 0, p.chars.size(), [&](size_t a, size_t b) {
    Shape(fonts, p, 0, p.chars.size(), a, b, pixels, [&](int, uint32_t, size_t cluster, float advance, float, float) {
      if (cluster < adv.size()) adv[cluster] += advance;
    });
  });
  return adv;
}

// Greedy line breaking: [begin, end) per line, spaces at the ends left out.
std::vector<std::pair<size_t, size_t>> BreakLines(const Paragraph& p, const std::vector<float>& adv, float wrap) {
  std::vector<std::pair<size_t, size_t>> lines;
  const size_t n = p.chars.size();
  const std::vector<bool> thai = ThaiBreaks(p.chars);
  size_t start = 0;
  while (true) {
    while (start < n && Space(p.chars[start])) ++start;
    if (start >= n) break;
    size_t end = n;
    if (wrap > 0) {
      float width = 0;
      size_t lastBreak = 0;
      for (size_t i = start; i < n; ++i) {
        if (i > start && CanBreakBefore(p.chars, thai, i)) lastBreak = i;
        width += adv[i];
        if (width > wrap + 0.01f && i > start && !Space(p.chars[i])) {
          if (lastBreak > start) {
            end = lastBreak;
          } else {  // one word wider than the box: cut before the character that overflows
            end = i;
            while (end > start + 1 && adv[end] == 0) --end;  // never between a letter and its marks
          }
          break;
        }
      }
    }
    size_t trimmed = end;
    while (trimmed > start && (Space(p.chars[trimmed - 1]) || p.chars[trimmed - 1] == 0x200B)) --trimmed;
    lines.emplace_back(start, trimmed);
    start = end;
  }
  if (lines.empty()) lines.emplace_back(0, 0);
  return lines;
}

LaidLine PlaceLine(const FontChain& fonts, Paragraph& p, size_t lo, size_t hi, float pixels) {
  LaidLine line;
  line.rightToLeft = p.rightToLeft;
  if (hi <= lo) return line;
  line.chars = p.chars.substr(lo, hi - lo);
  // FriBidi's visual order for the line; its levels after the line's own rule L1.
  std::vector<FriBidiStrIndex> map(p.chars.size());
  for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<FriBidiStrIndex>(i);
  std::vector<FriBidiLevel> levels = p.levels;
  if (!fribidi_reorder_line(0, p.types.data(), static_cast<FriBidiStrIndex>(hi - lo), static_cast<FriBidiStrIndex>(lo),
                            p.base, levels.data(), nullptr, map.data())) {
    for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<FriBidiStrIndex>(i);  // logical order at worst
    levels = p.levels;
  }
  const std::vector<FriBidiLevel> saved = p.levels;
  p.levels = levels;
  // Visual runs: stretches of the visual order that are one logical run, read forwards (left to
  // right) or backwards (right to left).
  float pen = 0;
  for (size_t v = lo; v < hi;) {
    const size_t first = static_cast<size_t>(map[v]);
    const bool rtl = FRIBIDI_LEVEL_IS_RTL(p.levels[first]);
    size_t w = v + 1;
    size_t last = first;
    while (w < hi) {
      const size_t c = static_cast<size_t>(map[w]);
      const bool next = rtl ? c + 1 == last : c == last + 1;
      if (!next || p.levels[c] != p.levels[first] || p.faces[c] != p.faces[first] || p.scripts[c] != p.scripts[first])
        break;
      last = c;
      ++w;
    }
    const size_t a = std::min(first, last), b = std::max(first, last) + 1;
    Shape(fonts, p, lo, hi, a, b, pixels, [&](int face, uint32_t glyph, size_t, float advance, float dx, float dy) {
      line.glyphs.push_back({face, glyph, pen + dx, -dy});
      pen += advance;
    });
    v = w;
  }
  p.levels = saved;
  line.width = pen;
  return line;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = len > 0 && i + static_cast<size_t>(len) <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

float TextBlock::Width() const {
  float w = 0;
  for (const LaidLine& l : lines) w = std::max(w, l.width);
  return w;
}

bool TextBlock::HasMissingGlyphs() const {
  for (const LaidLine& l : lines)
    for (const PlacedGlyph& g : l.glyphs)
      if (g.glyph == 0) return true;
  return false;
}

TextBlock Layout(const FontChain& fonts, std::string_view utf8, float pixels, float wrapWidth) {
  TextBlock block;
  block.pixels = pixels;
  block.ascent = fonts.Ascent(pixels);
  const std::u32string all = DecodeUtf8(utf8);
  size_t start = 0;
  while (true) {
    size_t nl = all.find(U'\n', start);
    std::u32string chars = all.substr(start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
    chars.erase(std::remove(chars.begin(), chars.end(), U'\r'), chars.end());
    Paragraph p = Analyse(fonts, std::move(chars));
    const std::vector<float> adv = Advances(fonts, p, pixels);
    for (auto [lo, hi] : BreakLines(p, adv, wrapWidth)) block.lines.push_back(PlaceLine(fonts, p, lo, hi, pixels));
    if (nl == std::u32string::npos) break;
    start = nl + 1;
  }
  return block;
}

}  // namespace bb::text
