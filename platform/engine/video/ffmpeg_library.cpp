// Only with FFmpeg's headers (BB_HAVE_FFMPEG); without them the decoder opens nothing.
#if BB_HAVE_FFMPEG
#include "platform/engine/video/ffmpeg_library.h"

#include <dlfcn.h>

#include "platform/engine/core/log.h"

namespace bb {

// The major version belongs in the name because FFmpeg's struct layouts may change between majors,
// and the decoder reads those structs directly. The order must match the fields of
// FfmpegLibraryNames.
FfmpegLibraryNames BuiltFfmpegLibraries() {
  return {
      "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR),
      "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR),
      "libswresample.so." AV_STRINGIFY(LIBSWRESAMPLE_VERSION_MAJOR)};
}

bool LoadFfmpegLibraries(const FfmpegLibraryNames& names, FfmpegApi& api, std::string& error) {
  struct Library {
    const std::string* name;
    void* handle = nullptr;
  } util{&names.util}, format{&names.format}, codec{&names.codec}, scale{&names.scale}, resample{&names.resample};
  // Dependencies come first: the others need libavutil, and libavformat needs libavcodec.
  for (Library* l : {&util, &resample, &scale, &codec, &format}) {
    l->handle = dlopen(l->name->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!l->handle) {
      // Read once into a variable, since dlerror clears its message when called.
      const char* why = dlerror();
      error = "cannot load " + *l->name + (why ? std::string(": ") + why : "");
      return false;
    }
  }
  // Filled aside and copied at the end, so `api` stays untouched when a function is missing.
  FfmpegApi found;
  bool ok = true;
// Expands once per listed function. After the first miss `ok` skips the rest, so `error` names
// that one.
#define BB_FFMPEG_FIND(lib, fn)                                                          \
  if (ok) {                                                                              \
    found.fn = reinterpret_cast<decltype(found.fn)>(dlsym(lib.handle, #fn));             \
    if (!found.fn) ok = false, error = std::string(#fn " is missing from ") + *lib.name; \
  }
  BB_FFMPEG_FUNCTIONS(BB_FFMPEG_FIND)
#undef BB_FFMPEG_FIND
  if (ok) api = found;
  return ok;
}

const FfmpegApi* Ffmpeg(std::string* error) {
  struct Loaded {
    FfmpegApi api;
    std::string error;
    bool ok = false;
  };
  // Runs once, even with several threads calling. A failure is remembered too: later calls neither
  // retry nor log again, but still get the reason.
  static const Loaded loaded = [] {
    Loaded l;
    l.ok = LoadFfmpegLibraries(BuiltFfmpegLibraries(), l.api, l.error);
    if (l.ok)
      l.api.av_log_set_level(AV_LOG_QUIET);  // every failure gets one line of ours instead
    else
      Debug::LogWarning("Video: FFmpeg's libraries are not available (" + l.error + "); videos show as a still");
    return l;
  }();
  if (!loaded.ok && error) *error = loaded.error;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace bb
#endif
