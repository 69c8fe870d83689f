// The self-promotion configuration texts (icon and video lists).
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/ads/my_ads_config_text.h"

// Reads the text under both the icon and the video layout, picks an id from what each reading
// offers, then gives the same text to the integer parser and the hash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  for (const MyADConfigLayout& layout : {kIconADLayout, kVideoADLayout}) {
    // The callback answers by parity, so both outcomes can occur: id 4 gives true, id 7 false.
    MyADConfigReading r = ReadMyADConfig(text, layout, "GP", "com.boneblast.game",
                                         [](int id, const std::vector<std::string>&) { return id % 2 == 0; });
    HighestPriorityID(
        r.offered, [](int) { return true; }, [](int id) { return id; });
  }
  ParseDecimalInt(text);
  MyADStableHash(text);
  return 0;
}
