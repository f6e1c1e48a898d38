#include "platform/ui/PngCodec.h"

#include <png.h>

std::shared_ptr<const ImageData> PngCodec::decode(const std::vector<uint8_t>& bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return nullptr;
  image.format = PNG_FORMAT_RGBA;
  auto data = std::make_shared<ImageData>();
  data->width = static_cast<int>(image.width);
  data->height = static_cast<int>(image.height);
  data->rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, data->rgba.data(), 0, nullptr)) {
    png_image_free(&image);
    return nullptr;
  }
  return data;
}

bool PngCodec::write(const std::string& path, int width, int height, const void* rgba,
                     std::size_t stride) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // The stride counts components, one byte each here.
  return png_image_write_to_file(&image, path.c_str(), 0, rgba, static_cast<png_int_32>(stride),
                                 nullptr) != 0;
}
