#include "platform/engine/render/gl/text_drawer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/engine/render/gl/ui_widgets.h"

namespace bb {

namespace {

const text::FontChain& Fonts() { return text::FontChain::Interface(); }

int EmOf(const text::PlacedGlyph& g, float pixels) {
  return static_cast<int>(std::lround(Fonts().EmPixels(pixels) * Fonts().face(g.face).scale));
}

float Size(const UiDrawCmd& c) { return c.fontPixels > 1 ? c.fontPixels : 1; }

// Labels are laid out at quarter-pixel sizes: a label that grows and shrinks (a pulsing hint)
// comes back to the same few layouts instead of a new one every frame, and a quarter pixel of
// type size is not to be seen (glyphs are drawn at whole-pixel sizes anyway).
float LayoutSize(const UiDrawCmd& c) { return std::max(1.0f, std::round(Size(c) * 4) / 4); }
// The wrap width scaled with the size, so the text breaks where it would at its own size; rounded
// up to a whole pixel, so a growing label's rounding noise makes no new layouts either.
float LayoutWidth(const UiDrawCmd& c) {
  return c.rect.width > 0 ? std::ceil(c.rect.width * LayoutSize(c) / Size(c) - 1e-3f) : 0;
}

// Layouts no label used for this many frames are dropped.
constexpr int kKeepFrames = 120;

}  // namespace

void TextDrawer::Key(const UiDrawCmd& c, std::string& key) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f|%.0f|", static_cast<double>(LayoutSize(c)), static_cast<double>(LayoutWidth(c)));
  key.assign(buf).append(c.text);
}

const text::TextBlock& TextDrawer::LayoutOf(const UiDrawCmd& c) {
  Key(c, key_);  // the key's room is kept: looking up a known layout allocates nothing
  auto it = layouts_.find(std::string_view(key_));
  if (it == layouts_.end())
    it = layouts_.emplace(key_, Entry{text::Layout(Fonts(), c.text, LayoutSize(c), LayoutWidth(c)), 0}).first;
  it->second.frame = frame_ + 1;
  return it->second.block;
}

void TextDrawer::Prepare(std::span<const UiDrawCmd> cmds) {
  ++frame_;
  for (const UiDrawCmd& c : cmds) {
    if (c.kind != UiDrawKind::Label || c.text.empty()) continue;
    const text::TextBlock& b = LayoutOf(c);
    for (const text::LaidLine& l : b.lines)
      for (const text::PlacedGlyph& g : l.glyphs) atlas_.Get(Fonts(), g.face, g.glyph, EmOf(g, b.pixels));
  }
  for (auto it = layouts_.begin(); it != layouts_.end();)
    it = it->second.frame < frame_ - kKeepFrames ? layouts_.erase(it) : std::next(it);
  Upload();
}

void TextDrawer::Upload() {
  const int n = atlas_.size();
  const bool fresh = !texture_;  // a new texture takes every row held
  if (!texture_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // One coverage byte a pixel, read as white with that alpha: the vertex colour tints it.
    const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, n, n, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  } else {
    glBindTexture(GL_TEXTURE_2D, texture_);
  }
  // Rows no glyph of this generation uses are never read: only the rows glyphs use are sent.
  const int top = fresh ? 0 : atlas_.dirtyTop(), bottom = std::min(fresh ? n : atlas_.dirtyBottom(), atlas_.rows());
  if (bottom > top) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, n, bottom - top, GL_RED, GL_UNSIGNED_BYTE,
                    atlas_.pixels().data() + static_cast<size_t>(top) * static_cast<size_t>(n));
  }
  glBindTexture(GL_TEXTURE_2D, 0);
  atlas_.MarkUploaded();
}

void TextDrawer::Draw(ImDrawList& dl, const UiDrawCmd& c) {
  if (c.text.empty() || !texture_) return;
  const text::TextBlock& b = LayoutOf(c);
  const int a = static_cast<int>(c.alignment);
  const float fx = static_cast<float>(a % 3) * 0.5f, fy = static_cast<float>(a / 3) * 0.5f;
  float top = c.rect.y + (c.rect.height - b.Height()) * fy;
  const ImU32 color = ToImColor(c.color);
  const float inv = 1.0f / static_cast<float>(atlas_.size());
  dl.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture_)));
  for (const text::LaidLine& l : b.lines) {
    const float lineFx = l.rightToLeft ? 1 - fx : fx;
    // Whole pixels for the pen keeps the glyphs as crisp as FreeType drew them.
    const float x0 = std::round(c.rect.x + (c.rect.width - l.width) * lineFx);
    const float baseline = std::round(top + b.ascent);
    for (const text::PlacedGlyph& g : l.glyphs) {
      const text::AtlasGlyph& ag = atlas_.Get(Fonts(), g.face, g.glyph, EmOf(g, b.pixels));
      if (ag.width <= 0) continue;
      const ImVec2 p0(std::round(x0 + g.x) + ag.left, std::round(baseline + g.y) - ag.top);
      const ImVec2 p1(p0.x + static_cast<float>(ag.width), p0.y + static_cast<float>(ag.height));
      dl.PrimReserve(6, 4);
      dl.PrimRectUV(p0, p1, ImVec2(static_cast<float>(ag.x) * inv, static_cast<float>(ag.y) * inv),
                    ImVec2(static_cast<float>(ag.x + ag.width) * inv, static_cast<float>(ag.y + ag.height) * inv),
                    color);
    }
    top += b.pixels;
  }
  dl.PopTextureID();
}

void TextDrawer::Release() {
  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = 0;
  layouts_.clear();
}

}  // namespace bb
