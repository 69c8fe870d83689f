// deps: bb_text bb_core
// Laying out one label (shaping, bidirectional order, wrapping) in the scripts the game uses, as
// the window does for each label it has not drawn at that size before; and rasterising a glyph
// into the atlas the first time it shows.
#include <benchmark/benchmark.h>

#include "platform/engine/text/font_chain.h"
#include "platform/engine/text/glyph_atlas.h"
#include "platform/engine/text/text_layout.h"

using namespace bb::text;

namespace {

const char* const kTexts[] = {
    "Please read our Privacy Policy and Terms & Conditions.\nAds and analytics start once you answer.",
    "Пожалуйста, прочитайте нашу Политику конфиденциальности и Условия использования.",
    "プライバシーポリシーと利用規約をお読みください。\n広告と分析は、ご回答の後に開始されます。",
    "โปรดอ่านนโยบายความเป็นส่วนตัวและข้อกำหนดการใช้งานของเรา\nโฆษณาและการวิเคราะห์จะเริ่มหลังจากที่คุณตอบ",
    "يرجى قراءة سياسة الخصوصية والشروط والأحكام.\nتبدأ الإعلانات والتحليلات بعد ردّك.",
};
const char* const kNames[] = {"Latin", "Cyrillic", "CJK", "Thai", "Arabic"};

void LayoutLabel(benchmark::State& state) {
  const FontChain& fonts = FontChain::Interface();
  const char* text = kTexts[state.range(0)];
  for (auto _ : state) {
    TextBlock b = Layout(fonts, text, 26, 900);
    benchmark::DoNotOptimize(b.lines.data());
  }
  state.SetLabel(kNames[state.range(0)]);
}
BENCHMARK(LayoutLabel)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void LayoutButton(benchmark::State& state) {
  const FontChain& fonts = FontChain::Interface();
  for (auto _ : state) {
    TextBlock b = Layout(fonts, "Weiter", 22, 210);
    benchmark::DoNotOptimize(b.lines.data());
  }
}
BENCHMARK(LayoutButton)->Unit(benchmark::kMicrosecond);

// A fresh atlas each round: the cost of the first frame that shows a Japanese sentence.
void RasteriseSentence(benchmark::State& state) {
  const FontChain& fonts = FontChain::Interface();
  TextBlock b = Layout(fonts, kTexts[2], 26, 900);
  for (auto _ : state) {
    GlyphAtlas atlas(1024);
    for (const LaidLine& l : b.lines)
      for (const PlacedGlyph& g : l.glyphs) atlas.Get(fonts, g.face, g.glyph, 21);
    benchmark::DoNotOptimize(atlas.glyphCount());
  }
}
BENCHMARK(RasteriseSentence)->Unit(benchmark::kMicrosecond);

}  // namespace
