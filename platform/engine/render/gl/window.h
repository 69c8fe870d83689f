#pragma once
// The desktop window and its OpenGL 3.3 core context (SDL2; GL entry points
// through libepoxy).
#include <string>

struct SDL_Window;

namespace bb {

struct WindowOptions {
  std::string title = "Boneblast";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool vsync = true;
  bool hidden = false;  // tests and captures
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False with `error()` set when no window or context can be made.
  bool Open(const WindowOptions& options);
  void Close();
  bool isOpen() const { return window_ != nullptr; }
  const std::string& error() const { return error_; }

  // Size of the drawable in pixels (may differ from the window size on high-DPI screens).
  int width() const;
  int height() const;
  void Swap();
  void SetSize(int width, int height);
  bool vsyncActive() const { return vsync_; }
  const std::string& videoDriver() const { return driver_; }

  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  bool ownsVideo_ = false;
  std::string error_;
  std::string driver_;
};

}  // namespace bb
