#include "platform/engine/render/texture_synth.h"

#include <algorithm>
#include <cmath>

namespace bb {
namespace {

constexpr uint32_t kGeneratorVersion = 5;  // bump when the pictures change, so old cache files go stale

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
uint32_t Hash(uint32_t a, uint32_t b, uint32_t seed) { return Hash(a * 0x9E3779B1U ^ Hash(b + seed * 0x85EBCA77U)); }
float Unit(uint32_t h) { return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF); }

float Smooth(float t) { return t * t * (3 - 2 * t); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float SmoothStep(float a, float b, float v) { return Smooth(Clamp01((v - a) / (b - a))); }

// Value noise on a lattice of `period` cells per tile, wrapping so the tile repeats seamlessly.
float Noise(float u, float v, int period, uint32_t seed) {
  float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = Smooth(x - static_cast<float>(x0)), fy = Smooth(y - static_cast<float>(y0));
  auto at = [&](int i, int j) {
    auto wi = static_cast<uint32_t>(((i % period) + period) % period);
    auto wj = static_cast<uint32_t>(((j % period) + period) % period);
    return Unit(Hash(wi, wj, seed));
  };
  float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float Fbm(float u, float v, int period, int octaves, uint32_t seed) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += Noise(u, v, period << o, seed + static_cast<uint32_t>(o) * 101U) * amp;
    norm += amp;
    amp *= 0.5f;
  }
  return sum / norm;
}

// Rows of blocks in running bond: which block a point falls in and how far it is from the block's
// edge (in tile units), for stones, bricks, tiles and planks.
struct Block {
  uint32_t id = 0;
  float edge = 1;  // distance to the nearest joint
};

Block Bond(float u, float v, int rows, int cols, float shift, bool jitterRows, uint32_t seed) {
  float ry = v * static_cast<float>(rows);
  int row = std::min(rows - 1, static_cast<int>(ry));
  float offset = static_cast<float>(row % 2) * shift;
  if (jitterRows) offset = Unit(Hash(static_cast<uint32_t>(row), 7U, seed));
  float cx = u * static_cast<float>(cols) + offset;
  int col = static_cast<int>(std::floor(cx));
  float fx = cx - static_cast<float>(col), fy = ry - static_cast<float>(row);
  Block b;
  b.id = Hash(static_cast<uint32_t>(((col % cols) + cols) % cols), static_cast<uint32_t>(row), seed);
  b.edge = std::min(std::min(fx, 1 - fx) / static_cast<float>(cols), std::min(fy, 1 - fy) / static_cast<float>(rows));
  return b;
}

// What a texel holds: how far it is from the accent colour (0) to the base colour (1), a brightness
// on top of that, and its height for the normal.
struct Texel {
  float mix;
  float shade;   // 0..2, 1 the colour as given
  float height;  // 0 deep (joints) .. 1 raised
};

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Blocks with joints of `gap` and bevelled edges `bevel` wide (tile units); each block its own shade.
Texel Blocks(const MaterialParams& m, Block b, float u, float v, float gap, float bevel, float shade, float grain) {
  float n = Fbm(u, v, 16, 4, m.seed);
  float tone = 1 + (Unit(b.id) - 0.5f) * shade;
  float inside = SmoothStep(gap, gap + bevel, b.edge);
  float stone = tone * (1 - grain * 0.5f + grain * n);
  float joint = 0.85f + 0.3f * n;
  return {inside, Lerp(joint, stone, inside), inside * (0.75f + 0.25f * n)};
}

Texel Pattern(const MaterialParams& m, float u, float v) {
  switch (m.pattern) {
    case SurfacePattern::Stone: {
      Block b = Bond(u, v, 4, 3, 0.5f, true, m.seed);
      return Blocks(m, b, u, v, 0.008f, 0.018f, 0.35f, 0.6f);
    }
    case SurfacePattern::Brick: {
      Block b = Bond(u, v, 8, 4, 0.5f, false, m.seed);
      return Blocks(m, b, u, v, 0.006f, 0.012f, 0.3f, 0.35f);
    }
    case SurfacePattern::Tiles: {
      Block b = Bond(u, v, 4, 4, 0.0f, false, m.seed);
      return Blocks(m, b, u, v, 0.005f, 0.01f, 0.12f, 0.15f);
    }
    case SurfacePattern::Planks: {
      // Planks run along v; the grain is noise stretched along them.
      Block b = Bond(u, v, 1, 5, 0.0f, false, m.seed);
      float along = Unit(b.id);
      float grain = Fbm(u * 0.25f + along, v * 4 + along, 16, 3, m.seed + 5);
      float rings = 0.5f + 0.5f * std::sin((u * 40 + grain * 6 + along * 9) * 3.14159f);
      float tone = 0.85f + 0.3f * Unit(b.id >> 3);
      float inside = SmoothStep(0.004f, 0.012f, b.edge);
      return {inside * (0.55f + 0.45f * rings), Lerp(0.5f, tone, inside), inside * (0.85f + 0.15f * rings)};
    }
    case SurfacePattern::MetalPlates: {
      Block b = Bond(u, v, 2, 2, 0.0f, false, m.seed);
      float brushed = Fbm(u * 0.5f, v * 8, 32, 2, m.seed);
      float inside = SmoothStep(0.004f, 0.012f, b.edge);
      // Rivets near each plate corner.
      float cu = std::fmod(u * 2, 1.0f), cv = std::fmod(v * 2, 1.0f);
      float du = std::min(cu, 1 - cu) - 0.05f, dv = std::min(cv, 1 - cv) - 0.05f;
      float rivet = 1 - SmoothStep(0.008f, 0.016f, std::sqrt(du * du + dv * dv) * 0.5f);
      float tone = 0.9f + 0.2f * Unit(b.id);
      return {inside, Lerp(1.0f, tone * (0.85f + 0.3f * brushed), inside), inside * 0.7f + rivet * 0.3f};
    }
    case SurfacePattern::Dirt: {
      float n = Fbm(u, v, 8, 5, m.seed);
      // Pebbles: the brightest cells of a finer noise.
      float pebble = SmoothStep(0.78f, 0.86f, Noise(u, v, 48, m.seed + 9));
      return {Lerp(n, 1.0f, pebble), Lerp(1.0f, 1.25f, pebble), n * 0.6f + pebble * 0.4f};
    }
    case SurfacePattern::Plaster: {
      float n = Fbm(u, v, 4, 5, m.seed);
      float fine = Noise(u, v, 32, m.seed + 3);
      float stain = SmoothStep(0.55f, 0.75f, Fbm(u, v, 4, 3, m.seed + 17));
      return {1 - stain * 0.6f, 0.9f + 0.15f * n, n * 0.7f + fine * 0.3f};
    }
    case SurfacePattern::Water: {
      float n = Fbm(u, v, 4, 4, m.seed);
      float ripple = 0.5f + 0.5f * std::sin((v * 12 + n * 3) * 6.28318f);
      return {n, 1.0f, ripple * 0.5f + n * 0.5f};
    }
    case SurfacePattern::None: break;
  }
  return {1, 1, 0.5f};
}

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

void Mix64(uint64_t& h, const void* data, size_t n) {
  auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ULL;
  }
}

}  // namespace

SurfaceTextures GenerateSurface(const MaterialParams& m, int size) {
  SurfaceTextures out;
  if (!m.textured() || size < 8) return out;
  out.size = size;
  const size_t n = static_cast<size_t>(size) * size;
  std::vector<float> height(n);
  out.pixels.resize(n * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
      Texel t = Pattern(m, u, v);
      const size_t i = static_cast<size_t>(y) * size + x;
      height[i] = t.height;
      out.pixels[i * 4 + 2] = Byte(t.shade * 0.5f);
      out.pixels[i * 4 + 3] = Byte(t.mix);
    }
  // Normals from the height's slopes, wrapping at the edges like the tile does; z follows from x, y.
  const float strength = m.bump * static_cast<float>(size) / 64.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      auto h = [&](int xx, int yy) {
        return height[static_cast<size_t>((yy + size) % size) * size + (xx + size) % size];
      };
      float dx = (h(x + 1, y) - h(x - 1, y)) * strength, dy = (h(x, y + 1) - h(x, y - 1)) * strength;
      float len = std::sqrt(dx * dx + dy * dy + 1);
      const size_t i = static_cast<size_t>(y) * size + x;
      out.pixels[i * 4 + 0] = Byte(-dx / len * 0.5f + 0.5f);
      out.pixels[i * 4 + 1] = Byte(-dy / len * 0.5f + 0.5f);
    }
  return out;
}

uint64_t SurfaceHash(const SurfaceTextures& t) {
  uint64_t h = 1469598103934665603ULL;
  Mix64(h, &t.size, sizeof t.size);
  Mix64(h, t.pixels.data(), t.pixels.size());
  return h;
}

uint64_t SurfaceKey(const MaterialParams& m, int size) {
  uint64_t h = 1469598103934665603ULL;
  const auto pattern = static_cast<uint32_t>(m.pattern);
  const float numbers[] = {m.bump};
  Mix64(h, &kGeneratorVersion, sizeof kGeneratorVersion);
  Mix64(h, &pattern, sizeof pattern);
  Mix64(h, &m.seed, sizeof m.seed);
  Mix64(h, numbers, sizeof numbers);
  Mix64(h, &size, sizeof size);
  return h;
}

}  // namespace bb
