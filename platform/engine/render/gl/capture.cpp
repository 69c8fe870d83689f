/*
 * Reads the GL back buffer into an RGBA image and turns such an image into PNG bytes or a PNG
 * file. WritePng runs EncodePng before it touches the disk, so an image that cannot be encoded
 * leaves no file behind. Failure travels as an empty image, an empty byte vector or false.
 */
#include "platform/engine/render/gl/capture.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/engine/core/log.h"

namespace bb {

Color FrameImage::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  // Four bytes a pixel, row after row: in an image 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4
  // = 92.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

FrameImage CaptureFrame(int width, int height) {
  FrameImage img;
  if (width <= 0 || height <= 0) return img;
  img.width = width;
  img.height = height;
  std::vector<uint8_t> bottomUp(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  img.rgba.resize(bottomUp.size());
  // GL hands over the bottom row first, so rows are copied in reverse: with height 3, output row 0
  // comes from row 2.
  const size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y)
    std::copy_n(&bottomUp[static_cast<size_t>(height - 1 - y) * row], row, &img.rgba[static_cast<size_t>(y) * row]);
  // The window is opaque: alpha left by blending means nothing in a picture.
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

std::vector<uint8_t> EncodePng(const FrameImage& image) {
  std::vector<uint8_t> out;
  // The encoder gets only the dimensions and a pointer, so a buffer of another size must be turned
  // away here.
  if (image.empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) return out;
  auto sink = [](void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    auto* b = static_cast<uint8_t*>(data);
    v->insert(v->end(), b, b + size);
  };
  if (!stbi_write_png_to_func(sink, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4))
    out.clear();
  return out;
}

bool WritePng(const FrameImage& image, const std::string& path) {
  std::vector<uint8_t> png = EncodePng(image);
  if (png.empty()) {
    Debug::LogWarning("Screenshot not written, the frame is empty: " + path);
    return false;
  }
  std::error_code ec;
  std::string tmp = path + ".part";
  {
    // The inner scope closes the stream before the rename below.
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!f) {
      Debug::LogWarning("Screenshot not written: cannot write " + path);
      f.close();
      std::filesystem::remove(tmp, ec);
      return false;
    }
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    Debug::LogWarning("Screenshot not written: " + path + ": " + ec.message());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace bb
