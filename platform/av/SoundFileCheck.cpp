#include "platform/av/SoundFileCheck.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace {

// One MPEG audio frame header's facts.
struct FrameHeader {
  std::size_t length = 0;  // bytes, header included; 0 for a free-format frame
  double seconds = 0;
};

std::optional<FrameHeader> frameHeaderAt(const uint8_t* p, std::size_t left) {
  if (left < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return std::nullopt;
  int version = (p[1] >> 3) & 3;  // 0: MPEG 2.5, 2: MPEG 2, 3: MPEG 1
  int layer = 4 - ((p[1] >> 1) & 3);
  int bitrateIndex = p[2] >> 4;
  int rateIndex = (p[2] >> 2) & 3;
  if (version == 1 || layer == 4 || bitrateIndex == 15 || rateIndex == 3) return std::nullopt;
  static const int kRates[3] = {44100, 48000, 32000};
  int rate = kRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
  bool mpeg1 = version == 3;
  static const int kBitrates[2][3][15] = {
      {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
       {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
       {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
      {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
       {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}}};
  int bitrate = kBitrates[mpeg1 ? 0 : 1][layer - 1][bitrateIndex] * 1000;
  int samples = layer == 1 ? 384 : (layer == 3 && !mpeg1) ? 576 : 1152;
  int padding = (p[2] >> 1) & 1;
  FrameHeader header;
  header.seconds = static_cast<double>(samples) / rate;
  if (bitrate > 0) {
    header.length = layer == 1 ? static_cast<std::size_t>((12 * bitrate / rate + padding) * 4)
                               : static_cast<std::size_t>(samples / 8 * bitrate / rate + padding);
  }
  return header;
}

std::size_t id3v2TagLength(const uint8_t* p, std::size_t length) {
  if (length < 10 || std::memcmp(p, "ID3", 3) != 0) return 0;
  std::size_t size = (std::size_t(p[6] & 0x7F) << 21) | (std::size_t(p[7] & 0x7F) << 14) |
                     (std::size_t(p[8] & 0x7F) << 7) | std::size_t(p[9] & 0x7F);
  bool footer = p[5] & 0x10;
  return 10 + size + (footer ? 10 : 0);
}

// Adds up every frame header, jumping over the frames whose length is known and looking at
// every byte elsewhere, as a decoder resynchronising after damage would.
double mp3Seconds(const uint8_t* bytes, std::size_t length, std::size_t start) {
  double seconds = 0;
  std::size_t at = start;
  while (at + 4 <= length) {
    auto header = frameHeaderAt(bytes + at, length - at);
    if (!header) {
      ++at;
      continue;
    }
    seconds += header->seconds;
    at += header->length > 4 ? header->length : 4;
  }
  return seconds;
}

bool looksLikeMp3(const uint8_t* p, std::size_t length) {
  return id3v2TagLength(p, length) > 0 || frameHeaderAt(p, length).has_value();
}

uint32_t littleEndian32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t littleEndian16(const uint8_t* p) {
  return uint16_t(p[0] | p[1] << 8);
}

// A RIFF WAVE file: its data chunk's bytes, times the sample frames the format packs in a
// byte, over the sample rate. The byte rate field is not what a decoder goes by, so it is not
// trusted.
std::optional<double> wavSeconds(const uint8_t* bytes, std::size_t length) {
  constexpr uint16_t kMsAdpcm = 2, kImaAdpcm = 0x11;
  double framesPerByte = 0;
  uint32_t rate = 0;
  std::size_t at = 12;
  while (at + 8 <= length) {
    uint32_t size = littleEndian32(bytes + at + 4);
    const uint8_t* body = bytes + at + 8;
    if (std::memcmp(bytes + at, "fmt ", 4) == 0 && size >= 16 && at + 8 + 16 <= length) {
      uint16_t format = littleEndian16(body), channels = littleEndian16(body + 2);
      uint16_t blockAlign = littleEndian16(body + 12);
      rate = littleEndian32(body + 4);
      if (channels == 0 || blockAlign == 0) return std::nullopt;
      // ADPCM packs at most two samples a byte; the other forms one frame a block.
      bool adpcm = format == kMsAdpcm || format == kImaAdpcm;
      framesPerByte = adpcm ? 2.0 / channels : 1.0 / blockAlign;
    } else if (std::memcmp(bytes + at, "data", 4) == 0) {
      if (rate == 0 || framesPerByte == 0) return std::nullopt;
      std::size_t present = std::min<std::size_t>(size, length - at - 8);
      return present * framesPerByte / rate;
    }
    at += 8 + std::size_t(size) + (size & 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> SoundFileCheck::durationOf(const uint8_t* bytes, std::size_t length) {
  if (length >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0)
    return wavSeconds(bytes, length);
  if (!looksLikeMp3(bytes, length)) return std::nullopt;
  // A tag that claims more than the file holds is not skipped: a decoder may look past it.
  std::size_t tag = id3v2TagLength(bytes, length);
  return mp3Seconds(bytes, length, tag <= length ? tag : 10);
}

std::string SoundFileCheck::problemWith(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return path + ": no such sound file";
  auto size = std::filesystem::file_size(path, error);
  if (error) return path + ": cannot be read";
  if (size > kMaxBytes) {
    return path + ": " + std::to_string(size) + " bytes, more than the " +
           std::to_string(kMaxBytes) + " a sound may have";
  }
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  if (file.bad()) return path + ": cannot be read";
  auto seconds = durationOf(bytes.data(), bytes.size());
  if (!seconds) return path + ": not an MP3 or WAV sound";
  if (*seconds > kMaxSeconds) {
    return path + ": plays for " + std::to_string(static_cast<long>(*seconds)) +
           " s, longer than the " + std::to_string(static_cast<int>(kMaxSeconds)) +
           " s a sound may last";
  }
  return {};
}
