#include "platform/engine/text/font_chain.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb.h>

#include <algorithm>
#include <filesystem>

#include "platform/engine/core/log.h"

namespace bb::text {

namespace {

// Characters that any face may carry along in a run without deciding the face.
bool Neutral(char32_t c) { return c == ' ' || c == '\t' || c == 0x200B || c == 0x200C || c == 0x200D || c == 0xA0; }

// Ink height of a glyph in em units (0 when the face lacks it).
float InkHeight(const FontFace& f, char32_t c) {
  const FT_UInt g = FT_Get_Char_Index(f.ft, c);
  if (!g || FT_Load_Glyph(f.ft, g, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING)) return 0;
  FT_BBox box;
  FT_Outline_Get_CBox(&f.ft->glyph->outline, &box);
  return static_cast<float>(box.yMax - box.yMin) / static_cast<float>(f.unitsPerEm);
}

}  // namespace

bool FontFace::Has(char32_t c) const { return ft && FT_Get_Char_Index(ft, c) != 0; }

FontChain::FontChain() {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib)) Debug::LogError("Fonts: FreeType did not start; texts will not show");
  library_ = lib;
}

FontChain::~FontChain() {
  for (auto& f : faces_) {
    if (f->hb) hb_font_destroy(f->hb);
    if (f->ft) FT_Done_Face(f->ft);
  }
  faces_.clear();
  if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool FontChain::Add(const std::string& path, float scale) {
  std::error_code ec;
  FT_Face ft = nullptr;
  if (!library_ || !std::filesystem::exists(path, ec) ||
      FT_New_Face(static_cast<FT_Library>(library_), path.c_str(), 0, &ft)) {
    Debug::LogWarning("Fonts: cannot read " + path + "; its scripts fall back to the other fonts");
    return false;
  }
  auto face = std::make_unique<FontFace>();
  face->path = path;
  face->ft = ft;
  face->unitsPerEm = ft->units_per_EM > 0 ? ft->units_per_EM : 1000;
  face->scale = scale;
  // HarfBuzz reads the same file (face 0 of a collection), in font units: one shaping serves every size.
  hb_blob_t* blob = hb_blob_create_from_file(path.c_str());
  hb_face_t* hbFace = hb_face_create(blob, 0);
  face->hb = hb_font_create(hbFace);
  hb_face_destroy(hbFace);
  hb_blob_destroy(blob);
  hb_font_set_scale(face->hb, face->unitsPerEm, face->unitsPerEm);
  faces_.push_back(std::move(face));
  return true;
}

void FontChain::MatchInkHeight(int face, char32_t probe, int referenceFace, char32_t reference) {
  if (face < 0 || face >= size() || referenceFace < 0 || referenceFace >= size()) return;
  const float own = InkHeight(*faces_[static_cast<size_t>(face)], probe);
  const float ref = InkHeight(*faces_[static_cast<size_t>(referenceFace)], reference) *
                    faces_[static_cast<size_t>(referenceFace)]->scale;
  if (own > 0 && ref > 0) faces_[static_cast<size_t>(face)]->scale = std::clamp(ref / own, 0.5f, 2.0f);
}

int FontChain::FaceFor(std::u32string_view run) const {
  for (int i = 0; i < size(); ++i) {
    bool all = true;
    for (char32_t c : run)
      if (!Neutral(c) && !faces_[static_cast<size_t>(i)]->Has(c)) {
        all = false;
        break;
      }
    if (all) return i;
  }
  for (char32_t c : run) {
    if (Neutral(c)) continue;
    for (int i = 0; i < size(); ++i)
      if (faces_[static_cast<size_t>(i)]->Has(c)) return i;
    break;
  }
  return 0;
}

// A font size names the line's height, as the interface always measured it: the first face's
// ascent plus descent fill it, and every face draws at the em size that gives.
float FontChain::EmPixels(float pixels) const {
  if (faces_.empty()) return pixels;
  const FontFace& f = *faces_.front();
  const float height = static_cast<float>(f.ft->ascender - f.ft->descender);
  return height > 0 ? pixels * static_cast<float>(f.unitsPerEm) / height : pixels;
}

float FontChain::Ascent(float pixels) const {
  if (faces_.empty()) return pixels * 0.8f;
  const FontFace& f = *faces_.front();
  return EmPixels(pixels) * static_cast<float>(f.ft->ascender) / static_cast<float>(f.unitsPerEm);
}

FontChain& FontChain::Interface() {
  static FontChain* chain = [] {
    auto* c = new FontChain();  // lives for the process: glyph caches keep pointers into it
    c->Add(kCjkFontPath);
    c->Add(kFallbackFontPath);
    if (c->Add(kThaiFontPath) && c->size() >= 2)
      c->MatchInkHeight(c->size() - 1, U'\u0E01', 0, U'x');  // ก against a Latin x
    return c;
  }();
  return *chain;
}

}  // namespace bb::text
