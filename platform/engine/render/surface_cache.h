#pragma once
// Generated surface textures kept in the cache folder ("<cache>/surfaces/<key>.bin"), so a second
// start reads them instead of generating them again. A missing, short or damaged file is made
// again (one log line when it was damaged); a failed write only logs.
#include <string>

#include "platform/engine/render/texture_synth.h"

namespace bb {

// The material's textures from the cache, else generated (and stored).
SurfaceTextures LoadSurface(const MaterialParams& material, int size = 256);
std::string SurfaceCachePath(const MaterialParams& material, int size = 256);

}  // namespace bb
