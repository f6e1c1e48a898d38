// Tells, from a picture file's header alone, whether decoding it stays within what a screen
// needs: a PNG of at most 4096 x 4096 pixels. A file of a hundred bytes can claim a picture
// of gigabytes, so the size is read from the header before anything is decoded.
#pragma once

#include <cstdint>
#include <string>

class PictureFileCheck {
 public:
  static constexpr int kMaxSide = 4096;
  static constexpr uint64_t kMaxPixels = uint64_t(kMaxSide) * kMaxSide;

  // Why the file must not be decoded, or empty when it may be.
  static std::string problemWith(const std::string& path);
};
