// Reads a whole MP3 file with libmpg123 and converts it, with SDL's audio stream, to 16-bit
// interleaved samples at the output's rate and channel count. Needs no open sound device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SdlSoundDecoder {
 public:
  // The file's sound, or null when it cannot be read or holds no MP3 frames; `error` (may be
  // null) then says why.
  static std::shared_ptr<const std::vector<int16_t>> decodeFile(const std::string& path, int rate,
                                                                int channels, std::string* error);
};
