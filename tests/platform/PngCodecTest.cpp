/*
 * Checks the PNG codec by writing and decoding real files and by comparing its output with
 * libpng's simplified API. Pixels go in as rows of RGBA bytes with a stride and come back as
 * tightly packed RGBA with a width and height. The remaining tests feed the decoder oversized,
 * damaged, truncated and foreign input, for which it must give no picture, and ask the writer for
 * a path it cannot create.
 */
#include "platform/ui/PngCodec.h"

#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/harness/PngBytes.h"
#include "tests/harness/TemporaryFolder.h"

namespace {

// Reads the whole file in binary mode. A file that cannot be opened gives an empty vector.
std::vector<uint8_t> bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngCodec, WritesAndReadsBackEveryPixelAndItsAlpha) {
  TemporaryFolder folder;
  // 3 x 2 pixels in rows of 16 bytes: the stride is kept, the padding is not written.
  std::vector<uint8_t> rows = {255, 0, 0, 255, 0,  255, 0,  128, 0,   0,   255, 0,   9, 9, 9, 9,
                               1,   2, 3, 4,   50, 60,  70, 80,  200, 210, 220, 230, 9, 9, 9, 9};
  std::string path = folder.file("pixels.png");
  ASSERT_TRUE(PngCodec::write(path, 3, 2, rows.data(), 16));
  auto decoded = PngCodec::decode(bytesOf(path));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 3);
  EXPECT_EQ(decoded->height, 2);
  // Bytes 0 to 11 and 16 to 27 are the pixels, 24 in all for 3 x 2 x 4; the 9s are padding. The
  // third pixel has alpha 0 but must keep its blue of 255, so colour is not multiplied by alpha on
  // the way.
  std::vector<uint8_t> expected(rows.begin(), rows.begin() + 12);
  expected.insert(expected.end(), rows.begin() + 16, rows.begin() + 28);
  EXPECT_EQ(decoded->rgba, expected);
}

// Files of every kind the writer makes read as the RGBA that libpng's own whole-picture reader
// gives for them: grays, colour without alpha, a palette with transparency, 16-bit linear.
TEST(PngCodec, EveryKindOfFileReadsAsTheRgbaLibpngsOwnReaderGives) {
  struct Case {
    const char* name;
    png_uint_32 format;
  };
  const Case cases[] = {
      {"gray", PNG_FORMAT_GRAY},
      {"gray and alpha", PNG_FORMAT_GA},
      {"rgb", PNG_FORMAT_RGB},
      {"rgba", PNG_FORMAT_RGBA},
      {"palette with alpha", PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP},
      {"16-bit linear rgba", PNG_FORMAT_LINEAR_RGB_ALPHA},
  };
  const int width = 7, height = 5;
  std::vector<uint8_t> source(width * height * 4);
  // A varied but repeatable pattern: the bytes run 0, 37, 74 and so on, wrapping at 251.
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 37 % 251);
  // Starts at the first alpha byte and steps 16 bytes, so pixels 0, 4, 8 and so on become clear.
  for (int i = 3; i < width * height * 4; i += 16) source[i] = 0;  // some fully clear pixels
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    png_image written{};
    written.version = PNG_IMAGE_VERSION;
    written.width = width;
    written.height = height;
    written.format = PNG_FORMAT_RGBA;
    // Read the RGBA into the case's format first, then write that.
    std::vector<uint8_t> rgbaFile(4096);
    // Holds the buffer's capacity on the way in and the number of bytes written on the way out.
    png_alloc_size_t size = rgbaFile.size();
    ASSERT_TRUE(
        png_image_write_to_memory(&written, rgbaFile.data(), &size, 0, source.data(), 0, nullptr));
    png_image converted{};
    converted.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&converted, rgbaFile.data(), size));
    // Must come between beginning and finishing the read: libpng converts to the format set here,
    // and the buffer sizes below are computed from it.
    converted.format = c.format;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(converted));
    std::vector<uint8_t> colormap(PNG_IMAGE_COLORMAP_SIZE(converted));
    // No background is given, so for the formats without alpha libpng composes the picture onto
    // the zeroed buffer.
    ASSERT_TRUE(png_image_finish_read(&converted, nullptr, pixels.data(), 0,
                                      colormap.empty() ? nullptr : colormap.data()));
    std::vector<uint8_t> file(8192);
    size = file.size();
    // The same png_image now describes the converted pixels, so its size, format and palette go
    // straight into the file under test.
    ASSERT_TRUE(png_image_write_to_memory(&converted, file.data(), &size, 0, pixels.data(), 0,
                                          colormap.empty() ? nullptr : colormap.data()));
    // Cuts the unused end of the buffer, so that both readers get exactly the bytes of the file.
    file.resize(size);

    // The reference result: libpng reads the same file as RGBA, whatever kind of file it is.
    png_image oracle{};
    oracle.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&oracle, file.data(), file.size()));
    oracle.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> expected(PNG_IMAGE_SIZE(oracle));
    ASSERT_TRUE(png_image_finish_read(&oracle, nullptr, expected.data(), 0, nullptr));

    auto decoded = PngCodec::decode(file);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, width);
    EXPECT_EQ(decoded->height, height);
    ASSERT_EQ(decoded->rgba.size(), expected.size());
    // Colour under a clear pixel is anyone's; 16-bit rounding may differ by one step.
    for (std::size_t i = 0; i < expected.size(); i += 4) {
      // Only the alpha has to match here; the colour bytes of this pixel are skipped.
      if (expected[i + 3] == 0) {
        EXPECT_EQ(decoded->rgba[i + 3], 0) << "pixel " << i / 4;
        continue;
      }
      for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(decoded->rgba[i + k], expected[i + k], 1) << "pixel " << i / 4 << " byte " << k;
      }
    }
  }
}

// A picture with every byte set to 200. The size is widened before multiplying, so the product is
// not computed in int.
std::vector<uint8_t> pngOf(int width, int height) {
  return pngBytesOf(width, height,
                    std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 4, 200));
}

TEST(PngCodec, ReadsNothingPastTheSizeLimitOrWithADamagedChunk) {
  auto widest = pngOf(4096, 1);
  // Proves that the encoder made a file, so that a refusal further down is the decoder's own.
  ASSERT_FALSE(widest.empty());
  EXPECT_TRUE(PngCodec::decode(widest));
  auto tooWide = pngOf(4097, 1);
  // One pixel past the widest accepted picture: a width of 4096 decodes and 4097 does not.
  ASSERT_FALSE(tooWide.empty());
  EXPECT_FALSE(PngCodec::decode(tooWide));
  // A flipped bit in the pixel data, which the chunk's CRC catches.
  auto damaged = pngOf(3, 3);
  auto idat = std::search(damaged.begin(), damaged.end(), "IDAT", "IDAT" + 4);
  ASSERT_NE(idat, damaged.end());
  // Bytes 0 to 3 hold the chunk type, so index 6 is the third data byte, just past the two-byte
  // zlib header. One bit changes while the stored CRC stays as it was.
  idat[6] ^= 0x40;
  EXPECT_FALSE(PngCodec::decode(damaged));
}

TEST(PngCodec, ReadsNothingFromACutOrForeignFile) {
  TemporaryFolder folder;
  std::vector<uint8_t> pixels(64 * 64 * 4, 77);
  std::string path = folder.file("whole.png");
  ASSERT_TRUE(PngCodec::write(path, 64, 64, pixels.data(), 64 * 4));
  auto whole = bytesOf(path);
  // The first half still has a valid signature and header, so the decoder must notice that the
  // data ends early and not return a partly filled picture.
  std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
  EXPECT_FALSE(PngCodec::decode(cut));
  EXPECT_FALSE(PngCodec::decode({'G', 'I', 'F', '8', '9', 'a'}));
  // No bytes at all is an ordinary failure too, with no picture returned.
  EXPECT_FALSE(PngCodec::decode({}));
}

TEST(PngCodec, WritingIntoAMissingFolderFails) {
  uint8_t pixel[4] = {1, 2, 3, 4};
  EXPECT_FALSE(PngCodec::write("/nonexistent-kt-folder/x.png", 1, 1, pixel, 4));
}

}  // namespace
