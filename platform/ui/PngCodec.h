// Reads and writes PNG pictures as 8-bit sRGB RGBA pixels, with libpng (already loaded for
// FreeType's own PNG glyphs, so it costs the launch no library of its own). Pictures of more
// than 4096 pixels a side are not read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ImageSource.h"

class PngCodec {
 public:
  // The picture in a PNG file's bytes, or null when they hold none libpng reads in full.
  static std::shared_ptr<const ImageData> decode(const std::vector<uint8_t>& bytes);
  // Decodes straight into `rows` (`pitch` bytes apart) as B, G, R, A bytes (ARGB8888 words
  // on a little-endian machine), for a picture of exactly `width` x `height` pixels; false,
  // with the rows partly written, when the bytes hold no such picture.
  static bool decodeArgbInto(const std::vector<uint8_t>& bytes, int width, int height,
                             uint8_t* rows, std::size_t pitch);
  // Writes `width` x `height` RGBA pixels, rows `stride` bytes apart; answers whether it could.
  static bool write(const std::string& path, int width, int height, const void* rgba,
                    std::size_t stride);
};
