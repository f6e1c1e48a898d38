/*
 * Judges a PNG by its first 24 bytes. Both forms of problemWith() end in the one that takes bytes,
 * which gets the size from pixelSizeOf() and tests it against the limits.
 */
#include "platform/ui/PictureFileCheck.h"

#include <cstring>
#include <fstream>

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, then the first chunk, which must be IHDR: length, type, width, height.
constexpr std::size_t kHeaderBytes = 24;

// Widened before shifting, since a high byte of 0x80 or more would not fit a signed int. Bytes 0,
// 0, 1, 0 give 256.
uint32_t bigEndian32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

std::optional<PictureFileCheck::PixelSize> PictureFileCheck::pixelSizeOf(const uint8_t* bytes,
                                                                         std::size_t length) {
  // The length test comes first so that neither comparison reads past the end.
  if (length < kHeaderBytes || std::memcmp(bytes, kSignature, sizeof kSignature) != 0 ||
      std::memcmp(bytes + 12, "IHDR", 4) != 0) {
    return std::nullopt;
  }
  return PixelSize{bigEndian32(bytes + 16), bigEndian32(bytes + 20)};
}

std::string PictureFileCheck::problemWith(const std::string& path) {
  std::vector<uint8_t> header(kHeaderBytes);
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(header.data()), kHeaderBytes);
  // A short or unopened file leaves fewer bytes, which then reads as no PNG.
  header.resize(static_cast<std::size_t>(file.gcount()));
  return problemWith(path, header);
}

std::string PictureFileCheck::problemWith(const std::string& path,
                                          const std::vector<uint8_t>& bytes) {
  auto size = pixelSizeOf(bytes.data(), bytes.size());
  if (!size) return path + ": not a PNG picture";
  // In 32 bits, 65536 x 65536 would wrap to 0 and pass.
  uint64_t width = size->width, height = size->height;
  if (width == 0 || height == 0) return path + ": a picture without pixels";
  // The area counts, not each side: 8192 x 2048 passes.
  if (width * height > kMaxPixels) {
    return path + ": " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, more than the " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) +
           " a picture may have";
  }
  return {};
}
