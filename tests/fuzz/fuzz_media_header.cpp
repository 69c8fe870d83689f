// Downloaded pictures and videos: image headers and bodies, MP4 box walks.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/io/image.h"
#include "platform/engine/io/media_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int w = 0, h = 0;
  (void)bb::ImageCodec::ReadSize(data, size, w, h);
  std::vector<uint8_t> bytes(data, data + size);
  (void)bb::ImageCodec::Decode(bytes, 256 * 256);
  (void)bb::IsCompleteMp4(data, size);
  return 0;
}
