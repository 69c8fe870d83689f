/*
 * Runs Dear ImGui as a drawing layer over an SDL window. Init creates the context, bakes a font
 * atlas and starts the two backends; after that a frame is EnsureGlyphs for new characters, then
 * Draw. ready_ turns true only when all of Init has worked, and drawing, events and glyph requests
 * are ignored until then. The GL context must be current throughout.
 */
#include "platform/engine/render/gl/ui_pass.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <filesystem>

#include <imgui_internal.h>

#include "platform/engine/core/log.h"
#include "platform/engine/render/gl/window.h"

namespace bb {

UiPass::~UiPass() { Shutdown(); }

bool UiPass::Init(Window& window, const std::vector<std::string>& texts, float fontSize) {
  Shutdown();
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the interface has no ImGui windows to remember
  io.LogFilename = nullptr;

  fontSize_ = fontSize;
  extra_.clear();
  asked_.clear();
  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
  for (const std::string& t : texts) builder.AddText(t.c_str(), t.c_str() + t.size());
  builder.BuildRanges(&ranges_);
  if (!BuildFont())
    Debug::LogWarning(std::string("CJK font not found at ") + kCjkFontPath + ", Chinese texts will show as boxes");

  // Shutdown does nothing while ready_ is false, so each failure path from here on has to undo the
  // earlier steps itself.
  if (!ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext())) {
    ImGui::DestroyContext();
    return false;
  }
  if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    return false;
  }
  ready_ = true;
  return true;
}

// The atlas from ranges_ plus extra_; false when the CJK font file is missing.
bool UiPass::BuildFont() {
  ImGuiIO& io = ImGui::GetIO();
  io.Fonts->Clear();
  ImFontGlyphRangesBuilder builder;
  // ranges_ holds inclusive first/last pairs ended by a zero: the pair 0x41, 0x43 adds A, B and C.
  for (const ImWchar* r = ranges_.Data; r && r[0]; r += 2)
    for (unsigned c = r[0]; c <= r[1]; ++c) builder.AddChar(static_cast<ImWchar>(c));
  for (ImWchar c : extra_) builder.AddChar(c);
  ImVector<ImWchar> all;
  builder.BuildRanges(&all);
  // ImGui keeps the pointer to the ranges, not a copy, so ranges_ must stay untouched until
  // GetTexDataAsRGBA32 below builds the atlas.
  ranges_ = all;
  cjkFont_ = nullptr;
  std::error_code ec;
  if (std::filesystem::exists(kCjkFontPath, ec))
    cjkFont_ = io.Fonts->AddFontFromFileTTF(kCjkFontPath, fontSize_, nullptr, ranges_.Data);
  if (!cjkFont_) io.Fonts->AddFontDefault();
  // The same characters: each merged font only adds those the fonts before it lack.
  for (const char* path : {kFallbackFontPath, kThaiFontPath}) {
    if (!cjkFont_ || !std::filesystem::exists(path, ec)) continue;
    ImFontConfig merge;
    merge.MergeMode = true;
    io.Fonts->AddFontFromFileTTF(path, fontSize_, &merge, ranges_.Data);
  }
  unsigned char* pixels = nullptr;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &atlasW_, &atlasH_);
  return cjkFont_ != nullptr;
}

void UiPass::EnsureGlyphs(const std::vector<std::string>& texts) {
  if (!ready_ || !cjkFont_) return;
  std::vector<ImWchar> add;
  for (const std::string& t : texts) {
    const char* p = t.c_str();
    const char* end = p + t.size();
    while (p < end) {
      unsigned c = 0;
      int n = ImTextCharFromUtf8(&c, p, end);
      // Steps at least one byte, so the loop ends even if the decoder consumes nothing.
      p += n > 0 ? n : 1;
      if (c < 0x20 || c > 0xFFFF || cjkFont_->FindGlyphNoFallback(static_cast<ImWchar>(c))) continue;
      auto w = static_cast<ImWchar>(c);
      auto it = std::lower_bound(asked_.begin(), asked_.end(), w);
      if (it != asked_.end() && *it == w) continue;  // asked before: the font has no such glyph
      // Recorded whether or not the font turns out to have it; otherwise a missing character would
      // rebuild the whole atlas on every call. Inserting at the lower bound keeps asked_ sorted
      // for the search above.
      asked_.insert(it, w);
      add.push_back(w);
    }
  }
  if (add.empty()) return;
  extra_.insert(extra_.end(), add.begin(), add.end());
  // Clears and reloads all fonts, so a pointer taken from font() earlier is stale afterwards. The
  // GL texture is remade next because it still holds the old atlas.
  BuildFont();
  ImGui_ImplOpenGL3_DestroyFontsTexture();
  ImGui_ImplOpenGL3_CreateFontsTexture();
}

void UiPass::Shutdown() {
  if (!ready_) return;
  // The backends keep their state in the ImGui context, so they go before it.
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
  ready_ = false;
  cjkFont_ = nullptr;
}

void UiPass::ProcessEvent(const SDL_Event& event) {
  if (ready_) ImGui_ImplSDL2_ProcessEvent(&event);
}

void UiPass::Draw(int width, int height, const std::function<void(ImDrawList&)>& draw) {
  if (!ready_) return;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  // Drawable size may differ from the window's on high-DPI screens; draw in pixels.
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  // Both values replace what ImGui_ImplSDL2_NewFrame has just set, so they belong after it and
  // before ImGui::NewFrame. With scale 1, one ImGui unit is one drawable pixel.
  io.DisplayFramebufferScale = ImVec2(1, 1);
  ImGui::NewFrame();
  if (draw) draw(*ImGui::GetBackgroundDrawList());
  ImGui::Render();
  ImDrawData* data = ImGui::GetDrawData();
  counts_ = {};
  for (int i = 0; i < data->CmdListsCount; ++i) counts_.draws += data->CmdLists[i]->CmdBuffer.Size;
  counts_.triangles = data->TotalIdxCount / 3;
  ImGui_ImplOpenGL3_RenderDrawData(data);
}

}  // namespace bb
