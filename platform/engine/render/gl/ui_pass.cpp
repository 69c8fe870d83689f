#include "platform/engine/render/gl/ui_pass.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <SDL.h>

#include <filesystem>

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

  ImFontGlyphRangesBuilder builder;
  builder.AddRanges(io.Fonts->GetGlyphRangesDefault());
  for (const std::string& t : texts) builder.AddText(t.c_str(), t.c_str() + t.size());
  builder.BuildRanges(&ranges_);

  std::error_code ec;
  if (std::filesystem::exists(kCjkFontPath, ec)) cjkFont_ = io.Fonts->AddFontFromFileTTF(kCjkFontPath, fontSize, nullptr, ranges_.Data);
  if (!cjkFont_) {
    Debug::LogWarning(std::string("CJK font not found at ") + kCjkFontPath + ", Chinese texts will show as boxes");
    io.Fonts->AddFontDefault();
  }
  unsigned char* pixels = nullptr;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &atlasW_, &atlasH_);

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

void UiPass::Shutdown() {
  if (!ready_) return;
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
  io.DisplayFramebufferScale = ImVec2(1, 1);
  ImGui::NewFrame();
  if (draw) draw(*ImGui::GetBackgroundDrawList());
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace bb
