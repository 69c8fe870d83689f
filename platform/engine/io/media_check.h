#pragma once
// Whether a downloaded file is what was asked for, and whole: a captive
// portal's page or a body cut short must not be kept as a video.
#include <cstdint>
#include <string>

namespace bb {

// An MP4 (ISO base media) file: its top-level boxes start with "ftyp", hold a
// "moov", and end exactly at the end of the file.
bool IsCompleteMp4(const uint8_t* data, size_t size);
bool IsCompleteMp4File(const std::string& path);

}  // namespace bb
