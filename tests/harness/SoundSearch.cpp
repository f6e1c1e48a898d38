/*
 * Compares samples exactly, with no tolerance for volume or resampling. Offsets count single
 * samples, not frames; only findSound() moves in whole frames, testing each position with
 * holdsAt(). Where that finds no full match, agreeingLength() tells how far the two run together.
 */
#include "tests/harness/SoundSearch.h"

#include <algorithm>

std::size_t firstSoundAt(const std::vector<int16_t>& output, std::size_t from) {
  for (std::size_t i = from; i < output.size(); ++i) {
    if (output[i] != 0) return i;
  }
  return kNotFound;
}

bool isSilent(const std::vector<int16_t>& output, std::size_t from, std::size_t to) {
  to = std::min(to, output.size());
  // An empty range, or one that starts past the end, counts as silent. Testing that first also
  // keeps the iterators inside the vector.
  return from >= to || std::all_of(output.begin() + static_cast<std::ptrdiff_t>(from),
                                   output.begin() + static_cast<std::ptrdiff_t>(to),
                                   [](int16_t sample) { return sample == 0; });
}

bool holdsAt(const std::vector<int16_t>& output, std::size_t offset,
             const std::vector<int16_t>& sound, std::size_t length) {
  // The subtraction comes last because it is unsigned: with an offset beyond the end it would wrap
  // to a huge number.
  if (length > sound.size() || offset > output.size() || output.size() - offset < length) {
    return false;
  }
  return std::equal(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(length),
                    output.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::size_t findSound(const std::vector<int16_t>& output, const std::vector<int16_t>& sound,
                      std::size_t from, int channels) {
  auto step = static_cast<std::size_t>(channels);
  // Rounds up to a frame boundary: with 2 channels, 5 becomes (5 + 1) / 2 * 2 = 6, while 6 stays
  // 6.
  for (std::size_t offset = (from + step - 1) / step * step; offset + sound.size() <= output.size();
       offset += step) {
    if (holdsAt(output, offset, sound, sound.size())) return offset;
  }
  return kNotFound;
}

std::size_t agreeingLength(const std::vector<int16_t>& output, std::size_t offset,
                           const std::vector<int16_t>& sound) {
  std::size_t length = 0;
  while (length < sound.size() && offset + length < output.size() &&
         output[offset + length] == sound[length]) {
    ++length;
  }
  return length;
}
