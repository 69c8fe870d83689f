/*
 * Opens an SDL window with an OpenGL 3.3 core context, and presents its frames. Open goes video
 * subsystem, attributes, window, context, version check, swap interval, each step needing the one
 * before; a failure after the video start goes through Close. Close also runs before a reopen and
 * on destruction, and copes with a half-opened window.
 */
#include "platform/engine/render/gl/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "platform/engine/core/log.h"
#include "platform/engine/render/gl/gl_driver_pin.h"

namespace bb {

Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& o) {
  Close();
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = std::string("no video device: ") + SDL_GetError();
      return false;
    }
    // Set only when the subsystem was started here, so Close leaves video running for whoever
    // started it earlier.
    ownsVideo_ = true;
  }
  if (const char* d = SDL_GetCurrentVideoDriver()) driver_ = d;
  // SDL reads these attributes when the window and context are created, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // No depth buffer: what is drawn with one goes into an offscreen target (SceneTarget), and
  // llvmpipe copies that onto a colour-only window in its fast row path.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height, flags);
  if (!window_) {
    // The message is copied before Close, whose SDL calls could replace it.
    error_ = std::string("cannot create a window: ") + SDL_GetError();
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error_ = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  // epoxy encodes 3.3 as 33 and asks the current context, so this must follow SDL_GL_MakeCurrent.
  if (epoxy_gl_version() < 33) {
    error_ = "OpenGL 3.3 is not available (got " + std::to_string(epoxy_gl_version()) + ")";
    Close();
    return false;
  }
  PinGlDriverForLeakCheck();
  vsync_ = false;
  // Tries adaptive sync (-1) first and plain vsync (1) only if that is refused; vsync_ records
  // whether either took.
  if (o.vsync) vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  if (!vsync_) SDL_GL_SetSwapInterval(0);
  Debug::Log("Window " + std::to_string(width()) + "x" + std::to_string(height()) + " on " + driver_ + ", " +
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  return true;
}

void Window::Close() {
  // Context first, then its window, then video. GL objects go with the context, so their owners
  // must release them before this.
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  ownsVideo_ = false;
}

int Window::width() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int Window::height() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

void Window::SetSize(int w, int h) {
  if (window_ && w > 0 && h > 0) SDL_SetWindowSize(window_, w, h);
}

void Window::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace bb
