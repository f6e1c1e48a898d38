// Feeds arbitrary bytes to the sound file check's header reading: it must answer a playing
// time or nothing, never read out of bounds or hang.
#include <cstddef>
#include <cstdint>

#include "platform/av/SoundFileCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  SoundFileCheck::durationOf(data, size);
  return 0;
}
