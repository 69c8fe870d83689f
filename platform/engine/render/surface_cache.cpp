/*
 * Stores generated surface textures as files, each a header followed by the raw pixel bytes.
 * LoadSurface derives the path from the material and size, tries Read, and on a miss generates the
 * textures and hands them to Write. Read and Write must agree on the layout and on what the hash
 * covers.
 */
#include "platform/engine/render/surface_cache.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/engine/core/log.h"
#include "platform/engine/io/paths.h"

namespace bb {
namespace {

constexpr uint32_t kMagic = 0x46534242;  // "BBSF"

struct Header {
  uint32_t magic = kMagic;
  int32_t size = 0;
  uint64_t hash = 0;  // SurfaceHash of what follows
};

bool Read(const std::string& path, int size, SurfaceTextures& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  Header h;
  f.read(reinterpret_cast<char*>(&h), sizeof h);
  SurfaceTextures t;
  t.size = size;
  // The length comes from the requested size, not from the file, so a damaged header cannot ask
  // for a huge buffer: size 256 gives 256 * 256 * 4 = 262144 bytes.
  const size_t bytes = static_cast<size_t>(size) * size * 4;
  t.pixels.resize(bytes);
  f.read(reinterpret_cast<char*>(t.pixels.data()), static_cast<std::streamsize>(bytes));
  // The stream is tested first, so a short file is rejected before its half-filled pixels are
  // hashed.
  if (!f || h.magic != kMagic || h.size != size || SurfaceHash(t) != h.hash) {
    Debug::LogWarning("Surface cache file " + path + " is damaged; making it again");
    return false;
  }
  out = std::move(t);
  return true;
}

void Write(const std::string& path, const SurfaceTextures& t) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // Written under another name and renamed when complete, so an interrupted write leaves no
  // partial file at `path`.
  const std::string part = path + ".part";
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    Header h;
    h.size = t.size;
    h.hash = SurfaceHash(t);
    f.write(reinterpret_cast<const char*>(&h), sizeof h);
    f.write(reinterpret_cast<const char*>(t.pixels.data()), static_cast<std::streamsize>(t.pixels.size()));
    if (!f) {
      Debug::LogWarning("Could not write the surface cache file " + part);
      std::filesystem::remove(part, ec);
      return;
    }
  }
  // The block above has closed the stream by now, so its buffered bytes are handed over before the
  // rename.
  std::filesystem::rename(part, path, ec);
  if (ec) Debug::LogWarning("Could not store the surface cache file " + path + ": " + ec.message());
}

}  // namespace

std::string SurfaceCachePath(const MaterialParams& material, int size) {
  char name[32];
  std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(SurfaceKey(material, size)));
  return Paths::TemporaryCachePath() + "/surfaces/" + name;
}

SurfaceTextures LoadSurface(const MaterialParams& material, int size) {
  if (!material.textured()) return {};
  const std::string path = SurfaceCachePath(material, size);
  SurfaceTextures t;
  if (std::filesystem::exists(path) && Read(path, size, t)) return t;
  t = GenerateSurface(material, size);
  if (t.valid()) Write(path, t);
  return t;
}

}  // namespace bb
