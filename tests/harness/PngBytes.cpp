/*
 * Encodes the pixels with libpng's simplified API, straight into memory.
 */
#include "tests/harness/PngBytes.h"

#include <png.h>

std::vector<uint8_t> pngBytesOf(int width, int height, const std::vector<uint8_t>& rgba) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // Leaves 1024 bytes beyond the raw pixels for what the format adds. size goes in as the room
  // available and comes out as the bytes written, to which the vector is then cut.
  std::vector<uint8_t> file(rgba.size() + 1024);
  png_alloc_size_t size = file.size();
  if (!png_image_write_to_memory(&image, file.data(), &size, 0, rgba.data(), 0, nullptr)) {
    return {};
  }
  file.resize(size);
  return file;
}
