#include "platform/ui/PngCodec.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/ui/PictureFileCheck.h"

namespace {

// Where libpng's reads come from: the file's bytes in memory.
struct ByteSource {
  const uint8_t* bytes;
  std::size_t size;
  std::size_t offset = 0;
};

void readBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* source = static_cast<ByteSource*>(png_get_io_ptr(png));
  if (count > source->size - source->offset) png_error(png, "the file ends early");
  std::memcpy(out, source->bytes + source->offset, count);
  source->offset += count;
}

[[noreturn]] void stopDecoding(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, png_const_charp) {}

// Every colour type and depth to 8-bit RGBA in sRGB, as the pixels are drawn.
void askForRgba(png_structp png, png_infop info) {
  png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  png_set_expand(png);  // palette and small grays to 8 bits, tRNS to alpha
  png_set_scale_16(png);
  png_byte type = png_get_color_type(png, info);
  if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  }
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Decodes into `image`; false when libpng stops. Nothing here owns memory that a jump out of
// libpng would leak: the caller holds the buffers.
bool decodeInto(png_structp png, png_infop info, ByteSource* source, ImageData* image,
                std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, source, readBytes);
  // The same bound as the file check, for callers that decode without it.
  png_set_user_limits(png, PictureFileCheck::kMaxSide, PictureFileCheck::kMaxSide);
  // Each chunk's CRC already covers the compressed pixels, so zlib's second checksum over the
  // inflated ones (a third of the decoding time) adds nothing.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  askForRgba(png, info);
  png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) return false;
  image->width = static_cast<int>(width);
  image->height = static_cast<int>(height);
  image->rgba.resize(static_cast<std::size_t>(width) * height * 4);
  rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    (*rows)[y] = image->rgba.data() + static_cast<std::size_t>(y) * width * 4;
  }
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

std::shared_ptr<const ImageData> PngCodec::decode(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return nullptr;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopDecoding, ignoreWarning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  auto image = std::make_shared<ImageData>();
  std::vector<png_bytep> rows;
  ByteSource source{bytes.data(), bytes.size()};
  bool decoded = info && decodeInto(png, info, &source, image.get(), &rows);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!decoded) return nullptr;
  return image;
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
