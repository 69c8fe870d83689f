#pragma once
// Glyph pictures for the interface, rasterised by FreeType on first use into one square coverage
// map (one byte a pixel) that the renderer uploads as a texture. Glyphs are kept per face, glyph
// and whole-pixel size; a full atlas starts again empty (its generation changes).
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/text/font_chain.h"

namespace bb::text {

struct AtlasGlyph {
  int x = 0, y = 0, width = 0, height = 0;  // in the atlas, pixels; 0 wide: nothing to draw (a space)
  float left = 0, top = 0;                  // from the pen position to the picture's top-left, y up
};

class GlyphAtlas {
 public:
  explicit GlyphAtlas(int size = 2048);
  const AtlasGlyph& Get(const FontChain& fonts, int face, uint32_t glyph, int emPixels);
  int size() const { return size_; }
  // Rows [0, rows()) of the map, `size` bytes each; the rows below hold no glyph yet and are
  // never read, so a new or restarted atlas has nothing to send but the rows its glyphs use.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  int rows() const { return static_cast<int>(pixels_.size() / static_cast<size_t>(size_)); }
  // Rows [dirtyTop, dirtyBottom) changed since the last upload; empty when top >= bottom.
  int dirtyTop() const { return dirtyTop_; }
  int dirtyBottom() const { return dirtyBottom_; }
  void MarkUploaded();
  int generation() const { return generation_; }
  size_t glyphCount() const { return glyphs_.size(); }

 private:
  void Clear();
  int size_;
  std::vector<uint8_t> pixels_;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
  int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
  int dirtyTop_ = 0, dirtyBottom_ = 0;
  int generation_ = 0;
};

}  // namespace bb::text
