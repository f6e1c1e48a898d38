// Tells, from a picture file's header alone, whether decoding it stays within what a screen
// needs: a PNG of at most 4096 x 4096 pixels. A file of a hundred bytes can claim a picture
// of gigabytes, so the size is read from the header before anything is decoded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class PictureFileCheck {
 public:
  static constexpr int kMaxSide = 4096;
  static constexpr uint64_t kMaxPixels = uint64_t(kMaxSide) * kMaxSide;

  struct PixelSize {
    uint32_t width = 0, height = 0;
  };

  // Why the file must not be decoded, or empty when it may be.
  static std::string problemWith(const std::string& path);
  // The same for the file's bytes, read already; `path` names it in the answer.
  static std::string problemWith(const std::string& path, const std::vector<uint8_t>& bytes);
  // The picture's size in pixels from a PNG header, or null when the bytes start no PNG.
  static std::optional<PixelSize> pixelSizeOf(const uint8_t* bytes, std::size_t length);
};
