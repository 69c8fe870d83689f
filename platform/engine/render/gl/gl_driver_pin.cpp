#include "platform/engine/render/gl/gl_driver_pin.h"

// g++ says it builds with the address sanitizer one way, clang 14 another.
#if defined(__SANITIZE_ADDRESS__)
#define BB_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BB_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(BB_ADDRESS_SANITIZER)
#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <string>
#include <vector>
#endif

namespace bb {

#if defined(BB_ADDRESS_SANITIZER)
namespace {

// Mesa's loaders and drivers: the DRI drivers, the gallium core they share,
// and the GLX/EGL vendor libraries that open them.
bool IsGlDriverModule(const char* path) {
  if (!path || !*path) return false;
  const char* base = std::strrchr(path, '/');
  base = base ? base + 1 : path;
  return std::strstr(path, "/dri/") || std::strstr(base, "_dri.so") || std::strncmp(base, "libgallium", 10) == 0 ||
         std::strncmp(base, "libGLX_mesa", 11) == 0 || std::strncmp(base, "libEGL_mesa", 11) == 0;
}

}  // namespace

int PinGlDriverForLeakCheck() {
  std::vector<std::string> paths;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (IsGlDriverModule(info->dlpi_name)) static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &paths);
  int pinned = 0;
  // RTLD_NOLOAD only touches modules already loaded; RTLD_NODELETE makes them
  // stay after their last dlclose. The handle is deliberately never closed.
  for (const std::string& p : paths)
    if (dlopen(p.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE)) ++pinned;
  return pinned;
}
#else
int PinGlDriverForLeakCheck() { return 0; }
#endif

}  // namespace bb
