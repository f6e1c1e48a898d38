#include "platform/ui/PictureFileCheck.h"

#include <cstring>
#include <fstream>

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The signature, then the first chunk, which must be IHDR: length, type, width, height.
constexpr std::size_t kHeaderBytes = 24;

uint32_t bigEndian32(const unsigned char* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

std::string PictureFileCheck::problemWith(const std::string& path) {
  unsigned char header[kHeaderBytes] = {};
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(header), kHeaderBytes);
  if (!file || std::memcmp(header, kSignature, sizeof kSignature) != 0 ||
      std::memcmp(header + 12, "IHDR", 4) != 0) {
    return path + ": not a PNG picture";
  }
  uint64_t width = bigEndian32(header + 16), height = bigEndian32(header + 20);
  if (width * height > kMaxPixels) {
    return path + ": " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, more than the " + std::to_string(kMaxSide) + " x " + std::to_string(kMaxSide) +
           " a picture may have";
  }
  return {};
}
