#pragma once
// The interface's fonts, tried in order for each run of text: the first face that has every
// character of a run draws it, so a word never mixes two fonts. Each face carries a size factor,
// so a script whose font draws small (Thai) shows at the same visual size as the others.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct FT_FaceRec_;
struct hb_font_t;

namespace bb::text {

inline constexpr const char* kCjkFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
// For what the CJK font lacks: Arabic and Persian letters, modifier letters, signs.
inline constexpr const char* kFallbackFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Thai, which neither of the others has.
inline constexpr const char* kThaiFontPath = "/usr/share/fonts/truetype/tlwg/Loma.ttf";

struct FontFace {
  std::string path;
  FT_FaceRec_* ft = nullptr;
  hb_font_t* hb = nullptr;  // scaled to font units: positions are multiplied out per size
  int unitsPerEm = 1000;
  float scale = 1;  // drawn size = asked size × scale
  bool Has(char32_t c) const;
};

class FontChain {
 public:
  FontChain();
  ~FontChain();
  FontChain(const FontChain&) = delete;
  FontChain& operator=(const FontChain&) = delete;

  // Adds a face; false (and one log line) when the file cannot be read.
  bool Add(const std::string& path, float scale = 1);
  // Gives `face` the size that makes `probe`'s ink as tall as `reference`'s in `referenceFace`
  // (a Thai consonant against a Latin x-height): the scripts then read at one size.
  void MatchInkHeight(int face, char32_t probe, int referenceFace, char32_t reference);
  int size() const { return static_cast<int>(faces_.size()); }
  const FontFace& face(int i) const { return *faces_[static_cast<size_t>(i)]; }
  // The first face that has every character of `run` (spaces and joiners aside); failing that,
  // the first that has its first letter; 0 when none has it (it then draws the missing-glyph box).
  int FaceFor(std::u32string_view run) const;
  // A `pixels` font size is the height of a line; the em size and the baseline's distance from the
  // line's top follow from the first face's ascent and descent.
  float EmPixels(float pixels) const;
  float Ascent(float pixels) const;

  // The game's own chain: the CJK font, DejaVu Sans, Loma (Thai matched to the Latin size).
  static FontChain& Interface();

 private:
  void* library_ = nullptr;  // FT_Library
  std::vector<std::unique_ptr<FontFace>> faces_;
};

}  // namespace bb::text
