// The time server's Date header and the stored date-times.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/ads/ads.h"
#include "platform/engine/io/date_time.h"

// Feeds the same text to several date-time parsers, and for the round-trip and general ones also
// formats or converts what they accept, so odd but accepted dates reach that code too.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (auto t = bb::DateTimeParse::RoundTrip(text)) (void)t->ToRoundTrip();
  bb::DateTimeParse::Exact(text, "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", true);
  bb::DateTimeParse::Exact(text, "ddd, dd MMM yyyy HH':'mm':'ss zzz", true);
  if (auto t = bb::DateTimeParse::General(text)) (void)t->ToUniversalTime();
  (void)Ads::GMT2Local(text).ToRoundTrip();
  return 0;
}
