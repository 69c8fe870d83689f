#pragma once
// The interface's labels: laid out by the text engine (HarfBuzz, FriBidi), their glyphs drawn
// from a FreeType atlas kept in one texture. Prepare lays out a frame's labels and uploads new
// glyphs before ImGui draws; Draw then only emits quads. A right-to-left paragraph mirrors its
// label's alignment, so left-aligned Arabic starts at the right edge.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <imgui.h>

#include "platform/engine/render/ui_draw_list.h"
#include "platform/engine/text/glyph_atlas.h"
#include "platform/engine/text/text_layout.h"

namespace bb {

class TextDrawer {
 public:
  TextDrawer() = default;
  ~TextDrawer() = default;  // the texture goes with Release, while the context is current
  TextDrawer(const TextDrawer&) = delete;
  TextDrawer& operator=(const TextDrawer&) = delete;

  void Prepare(std::span<const UiDrawCmd> cmds);
  void Draw(ImDrawList& dl, const UiDrawCmd& label);
  void Release();

  // The layout a label was (or will be) drawn with: tests read it for missing glyphs.
  const text::TextBlock& LayoutOf(const UiDrawCmd& label);
  const text::GlyphAtlas& atlas() const { return atlas_; }

 private:
  struct Entry {
    text::TextBlock block;
    int frame = 0;
  };
  // Looked up by a view of the key, so a known layout is found without a string made for it.
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view k) const { return std::hash<std::string_view>()(k); }
  };
  static void Key(const UiDrawCmd& c, std::string& key);
  void Upload();
  text::GlyphAtlas atlas_;
  unsigned texture_ = 0;
  std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> layouts_;
  std::string key_;
  int frame_ = 0;
};

}  // namespace bb
