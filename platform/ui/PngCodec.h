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
  // Writes `width` x `height` RGBA pixels, rows `stride` bytes apart; answers whether it could.
  static bool write(const std::string& path, int width, int height, const void* rgba,
                    std::size_t stride);
};
