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

// Where the decoded rows go: into `image`, sized here, or into rows the caller has, which
// take only a picture of their size.
struct Target {
  bool bgra = false;  // B, G, R, A: ARGB8888 words on a little-endian machine
  ImageData* image = nullptr;
  uint8_t* rows = nullptr;
  std::size_t pitch = 0;
  int width = 0, height = 0;
};

// Every colour type and depth to 8-bit RGBA (or BGRA) in sRGB, as the pixels are drawn.
void askForFourBytes(png_structp png, png_infop info, bool bgra) {
  png_set_alpha_mode(png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  png_set_expand(png);  // palette and small grays to 8 bits, tRNS to alpha
  png_set_scale_16(png);
  png_byte type = png_get_color_type(png, info);
  if (!(type & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
  if (!(type & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS)) {
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  }
  if (bgra) png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Points `rows` at where each decoded row goes; false when the target takes no picture of
// this size.
bool placeRows(Target* target, png_uint_32 width, png_uint_32 height,
               std::vector<png_bytep>* rows) {
  uint8_t* first = target->rows;
  std::size_t pitch = target->pitch;
  if (target->image) {
    target->image->width = static_cast<int>(width);
    target->image->height = static_cast<int>(height);
    target->image->rgba.resize(static_cast<std::size_t>(width) * height * 4);
    first = target->image->rgba.data();
    pitch = static_cast<std::size_t>(width) * 4;
  } else if (static_cast<png_uint_32>(target->width) != width ||
             static_cast<png_uint_32>(target->height) != height) {
    return false;
  }
  rows->resize(height);
  for (png_uint_32 y = 0; y < height; ++y) (*rows)[y] = first + y * pitch;
  return true;
}

// Decodes into `target`; false when libpng stops. Nothing here owns memory that a jump out of
// libpng would leak: the caller holds the buffers.
bool decodeInto(png_structp png, png_infop info, ByteSource* source, Target* target,
                std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, source, readBytes);
  // The same bound as the file check, for callers that decode without it.
  png_set_user_limits(png, PictureFileCheck::kMaxSide, PictureFileCheck::kMaxSide);
  // Each chunk's CRC already covers the compressed pixels, so zlib's second checksum over the
  // inflated ones (a third of the decoding time) adds nothing.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  askForFourBytes(png, info, target->bgra);
  png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) return false;
  if (!placeRows(target, width, height, rows)) return false;
  png_read_image(png, rows->data());
  png_read_end(png, nullptr);
  return true;
}

bool decodeBytes(const std::vector<uint8_t>& bytes, Target* target) {
  if (bytes.size() < 8 || png_sig_cmp(bytes.data(), 0, 8) != 0) return false;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopDecoding, ignoreWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows;
  ByteSource source{bytes.data(), bytes.size()};
  bool decoded = info && decodeInto(png, info, &source, target, &rows);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  return decoded;
}

}  // namespace

std::shared_ptr<const ImageData> PngCodec::decode(const std::vector<uint8_t>& bytes) {
  auto image = std::make_shared<ImageData>();
  Target target;
  target.image = image.get();
  if (!decodeBytes(bytes, &target)) return nullptr;
  return image;
}

bool PngCodec::decodeArgbInto(const std::vector<uint8_t>& bytes, int width, int height,
                              uint8_t* rows, std::size_t pitch) {
  Target target;
  target.bgra = true;
  target.rows = rows;
  target.pitch = pitch;
  target.width = width;
  target.height = height;
  return rows && decodeBytes(bytes, &target);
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
