/*
 * Glyphs are rasterised on first request and packed left to right on shelves, one below another,
 * then found again by a key. Each new glyph adds rows to the map as needed and widens the dirty
 * band, which stays until MarkUploaded. When the shelves run out, everything is dropped and the
 * generation rises, so earlier positions and references no longer hold.
 */
#include "platform/engine/text/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

namespace bb::text {

GlyphAtlas::GlyphAtlas(int size) : size_(std::max(64, size)) { Clear(); }

void GlyphAtlas::Clear() {
  pixels_.clear();
  glyphs_.clear();
  shelfX_ = shelfY_ = 1;
  shelfHeight_ = 0;
  MarkUploaded();
  ++generation_;
}

// An inverted band means empty: the first min and max in Get then take the new glyph's rows as
// they are.
void GlyphAtlas::MarkUploaded() {
  dirtyTop_ = size_;
  dirtyBottom_ = 0;
}

const AtlasGlyph& GlyphAtlas::Get(const FontChain& fonts, int face, uint32_t glyph, int emPixels) {
  // Glyph index in the low 32 bits, size from bit 40, face from bit 56, so the fields never
  // overlap.
  const uint64_t key =
      (static_cast<uint64_t>(face & 0xFF) << 56) | (static_cast<uint64_t>(emPixels & 0xFFFF) << 40) | glyph;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;
  AtlasGlyph g;
  if (face >= 0 && face < fonts.size() && emPixels > 0) {
    FT_Face ft = fonts.face(face).ft;
    if (!FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(emPixels)) &&
        !FT_Load_Glyph(ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) &&
        !FT_Render_Glyph(ft->glyph, FT_RENDER_MODE_NORMAL)) {
      const FT_Bitmap& bm = ft->glyph->bitmap;
      const int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
      g.left = static_cast<float>(ft->glyph->bitmap_left);
      g.top = static_cast<float>(ft->glyph->bitmap_top);
      if (w > 0 && h > 0 && w + 2 < size_ && h + 2 < size_) {
        if (shelfX_ + w + 1 > size_) {  // next shelf
          shelfY_ += shelfHeight_ + 1;
          shelfX_ = 1;
          shelfHeight_ = 0;
        }
        if (shelfY_ + h + 1 > size_) {  // full: start again; the glyphs come back as they are drawn
          // This recurses once at most: the size test above leaves room on an empty map (size 64,
          // height 61: 1 + 61 + 1 = 63).
          Clear();
          return Get(fonts, face, glyph, emPixels);
        }
        g.x = shelfX_;
        g.y = shelfY_;
        g.width = w;
        g.height = h;
        // Rows come into use shelf by shelf, blank, with the blank row under the glyph.
        const int used = std::min(size_, g.y + h + 1);
        if (rows() < used) pixels_.resize(static_cast<size_t>(used) * static_cast<size_t>(size_), 0);
        for (int row = 0; row < h; ++row)
          std::memcpy(&pixels_[static_cast<size_t>(g.y + row) * static_cast<size_t>(size_) + static_cast<size_t>(g.x)],
                      bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch, static_cast<size_t>(w));
        shelfX_ += w + 1;
        shelfHeight_ = std::max(shelfHeight_, h);
        // With the blank rows above and below: a filtered read at the glyph's edge takes them in.
        dirtyTop_ = std::min(dirtyTop_, g.y - 1);
        dirtyBottom_ = std::max(dirtyBottom_, used);
      }
    }
  }
  // Failed and blank glyphs are kept too, with zero width, so they are not tried again until a
  // Clear.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace bb::text
