/*
 * Turns Arabic-script text into code points a plain left-to-right drawer can show. JoinArabic
 * picks each letter's shape from its neighbours in reading order, so it has to run before
 * VisualLine, which reverses runs and so destroys that order. Both decode UTF-8 to whole code
 * points, work on those and encode the result again. Text without Arabic script leaves early with
 * its bytes untouched. The functions share only constant tables and keep no state between calls.
 */
#include "platform/engine/render/text_shaping.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace bb::TextShaping {
namespace {

using U32 = std::u32string;

// Arabic-script letters are all multi-byte in UTF-8: a text of single bytes
// has none, and needs no decoding to tell (most labels, every frame).
bool AllSingleBytes(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

U32 Decode(const std::string& s) {
  U32 out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the sequence length; 0 marks a stray continuation byte or an
    // invalid lead.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {  // not UTF-8: keep the byte as it is
      out.push_back(c);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits, and each following byte adds six more. For D8
    // A8, n is 2: 0xD8 & 0x1F = 0x18, shifted by 6 is 0x600, and 0x28 from the second byte makes
    // 0x628.
    char32_t v = n == 1 ? c : c & (0xFF >> (n + 1));
    for (int k = 1; k < n; ++k) v = (v << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(v);
    i += n;
  }
  return out;
}

std::string Encode(const U32& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

// A letter's isolated presentation form and how many forms follow it
// (isolated, final, initial, medial): 1 joins nothing, 2 joins only the letter before it.
struct Letter {
  char32_t letter, isolated;
  int forms;
};
constexpr Letter kLetters[] = {
    {0x0621, 0xFE80, 1}, {0x0622, 0xFE81, 2}, {0x0623, 0xFE83, 2}, {0x0624, 0xFE85, 2}, {0x0625, 0xFE87, 2},
    {0x0626, 0xFE89, 4}, {0x0627, 0xFE8D, 2}, {0x0628, 0xFE8F, 4}, {0x0629, 0xFE93, 2}, {0x062A, 0xFE95, 4},
    {0x062B, 0xFE99, 4}, {0x062C, 0xFE9D, 4}, {0x062D, 0xFEA1, 4}, {0x062E, 0xFEA5, 4}, {0x062F, 0xFEA9, 2},
    {0x0630, 0xFEAB, 2}, {0x0631, 0xFEAD, 2}, {0x0632, 0xFEAF, 2}, {0x0633, 0xFEB1, 4}, {0x0634, 0xFEB5, 4},
    {0x0635, 0xFEB9, 4}, {0x0636, 0xFEBD, 4}, {0x0637, 0xFEC1, 4}, {0x0638, 0xFEC5, 4}, {0x0639, 0xFEC9, 4},
    {0x063A, 0xFECD, 4}, {0x0641, 0xFED1, 4}, {0x0642, 0xFED5, 4}, {0x0643, 0xFED9, 4}, {0x0644, 0xFEDD, 4},
    {0x0645, 0xFEE1, 4}, {0x0646, 0xFEE5, 4}, {0x0647, 0xFEE9, 4}, {0x0648, 0xFEED, 2}, {0x0649, 0xFEEF, 2},
    {0x064A, 0xFEF1, 4}, {0x067E, 0xFB56, 4}, {0x0686, 0xFB7A, 4}, {0x0698, 0xFB8A, 2}, {0x06A9, 0xFB8E, 4},
    {0x06AF, 0xFB92, 4}, {0x06CC, 0xFBFC, 4},
};

const Letter* Find(char32_t c) {
  for (const Letter& l : kLetters)
    if (l.letter == c) return &l;
  return nullptr;
}

bool Transparent(char32_t c) { return (c >= 0x064B && c <= 0x065F) || c == 0x0670; }  // vowel marks
bool Tatweel(char32_t c) { return c == 0x0640; }
// Only letters with four forms have an initial and a medial shape, so only they (and the tatweel)
// reach the letter after them. The 0 that Neighbour gives at the ends of the text is not in the
// table and joins nothing.
bool JoinsNext(char32_t c) {
  const Letter* l = Find(c);
  return Tatweel(c) || (l && l->forms == 4);
}
bool JoinsPrevious(char32_t c) {
  const Letter* l = Find(c);
  return Tatweel(c) || (l && l->forms >= 2);
}
bool IsArabicScript(char32_t c) {
  // The two upper ranges are presentation forms, which JoinArabic puts out; without them
  // VisualLine would not recognise joined text.
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
bool IsStrongLatinLike(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c < 0x0590) || (c >= 0x0900 && c < 0xFB50);
}
bool IsDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9); }

// The nearest non-mark neighbour in a direction, or 0.
char32_t Neighbour(const U32& s, size_t i, int step) {
  // The index is signed so that stepping back from the first letter gives -1 and ends the loop.
  // Marks are skipped because a vowel mark between two letters does not break their join.
  for (long k = static_cast<long>(i) + step; k >= 0 && k < static_cast<long>(s.size()); k += step)
    if (!Transparent(s[static_cast<size_t>(k)])) return s[static_cast<size_t>(k)];
  return 0;
}

char32_t LamAlef(char32_t alef) {
  switch (alef) {
    case 0x0622: return 0xFEF5;
    case 0x0623: return 0xFEF7;
    case 0x0625: return 0xFEF9;
    case 0x0627: return 0xFEFB;
    default: return 0;
  }
}

}  // namespace

bool HasArabic(const std::string& utf8) {
  if (AllSingleBytes(utf8)) return false;
  for (char32_t c : Decode(utf8))
    if (IsArabicScript(c)) return true;
  return false;
}

std::string JoinArabic(const std::string& utf8) {
  if (AllSingleBytes(utf8)) return utf8;
  U32 s = Decode(utf8);
  if (std::none_of(s.begin(), s.end(), IsArabicScript)) return utf8;
  U32 out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    const Letter* l = Find(c);
    if (!l) {
      out.push_back(c);
      continue;
    }
    // Neighbours are read from `s`, not from `out`: the table knows only the unshaped letters.
    bool fromPrev = JoinsNext(Neighbour(s, i, -1));
    // Lam followed by an alef: one ligature, joined to the letter before when it can be.
    if (c == 0x0644) {
      // Marks may stand between the lam and its alef. When no alef follows them, the lam is shaped
      // below like any other letter.
      size_t j = i + 1;
      while (j < s.size() && Transparent(s[j])) ++j;
      if (j < s.size())
        if (char32_t lig = LamAlef(s[j])) {
          // The ligature's final form directly follows its isolated one: lam and 0x0627 give
          // 0xFEFB, or 0xFEFC after a letter that joins on.
          out.push_back(lig + (fromPrev ? 1 : 0));
          out.append(s.begin() + static_cast<long>(i) + 1, s.begin() + static_cast<long>(j));  // its marks
          // The loop's own increment then steps past the alef, which the ligature has already
          // drawn.
          i = j;
          continue;
        }
    }
    bool toNext = l->forms == 4 && JoinsPrevious(Neighbour(s, i, +1));
    // The form is an offset from the isolated shape: 1 final, 2 initial, 3 medial. For 0x0628
    // (isolated 0xFE8F) between two joining letters it is 3, giving 0xFE92; a two-form letter
    // never has toNext set, so it stays at 0 or 1.
    int form = 0;  // isolated
    if (l->forms >= 2 && fromPrev && toNext) form = 3;
    else if (l->forms >= 2 && fromPrev) form = 1;
    else if (toNext) form = 2;
    out.push_back(l->isolated + static_cast<char32_t>(form));
  }
  return Encode(out);
}

std::string VisualLine(const std::string& utf8) {
  if (AllSingleBytes(utf8)) return utf8;
  U32 s = Decode(utf8);
  if (std::none_of(s.begin(), s.end(), IsArabicScript)) return utf8;
  // The first strong letter decides the direction. Western digits, spaces and punctuation are
  // passed over, so "12" before an Arabic word still gives a right-to-left line.
  bool rtl = false;
  for (char32_t c : s) {
    if (IsArabicScript(c)) { rtl = true; break; }
    if (IsStrongLatinLike(c)) break;
  }
  // Runs: Arabic-script letters (turned), Latin words and numbers (kept), and neutrals
  // (spaces, punctuation) that follow the line's direction.
  enum Kind { Rtl, Ltr, Neutral };
  auto kind = [](char32_t c) { return IsArabicScript(c) ? Rtl : (IsStrongLatinLike(c) || IsDigit(c)) ? Ltr : Neutral; };
  std::vector<U32> runs;
  std::vector<Kind> kinds;
  for (char32_t c : s) {
    Kind k = kind(c);
    // Neutrals join the run of the line's direction, so just two kinds of run remain and
    // neighbouring runs always differ in kind.
    if (k == Neutral) k = rtl ? Rtl : Ltr;
    if (kinds.empty() || kinds.back() != k) {
      runs.emplace_back();
      kinds.push_back(k);
    }
    runs.back().push_back(c);
  }
  for (size_t i = 0; i < runs.size(); ++i)
    if (kinds[i] == Rtl) std::reverse(runs[i].begin(), runs[i].end());
  // Reversing the order of the runs, after the letters within the Arabic ones, puts the line's
  // start at the right. An Arabic word, a space and "12" form the runs [word, space] and [12], and
  // come out as "12", the space, then the turned word.
  if (rtl) std::reverse(runs.begin(), runs.end());
  U32 out;
  for (const U32& r : runs) out += r;
  return Encode(out);
}

}  // namespace bb::TextShaping
