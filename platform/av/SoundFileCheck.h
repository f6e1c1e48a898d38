// Tells, from a sound file's size and headers alone, whether decoding it stays within what a
// button sound needs: a file of at most 4 MiB that plays for at most 30 seconds. A small file
// can claim a long sound (low-rate MP3 frames decode to hundreds of times their size), so the
// playing time is added up from the frame headers before anything is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class SoundFileCheck {
 public:
  static constexpr std::uintmax_t kMaxBytes = 4 * 1024 * 1024;
  static constexpr double kMaxSeconds = 30;

  // Why the file must not be decoded, or empty when it may be.
  static std::string problemWith(const std::string& path);
  // The playing time that the headers give: every MP3 frame header found (an upper bound of
  // what a decoder finds), or a WAV file's data chunk. Null for bytes of any other form.
  static std::optional<double> durationOf(const uint8_t* bytes, std::size_t length);
};
