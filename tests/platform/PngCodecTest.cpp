#include "platform/ui/PngCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "tests/harness/TemporaryFolder.h"

namespace {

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
  std::vector<uint8_t> expected(rows.begin(), rows.begin() + 12);
  expected.insert(expected.end(), rows.begin() + 16, rows.begin() + 28);
  EXPECT_EQ(decoded->rgba, expected);
}

TEST(PngCodec, ReadsNothingFromACutOrForeignFile) {
  TemporaryFolder folder;
  std::vector<uint8_t> pixels(64 * 64 * 4, 77);
  std::string path = folder.file("whole.png");
  ASSERT_TRUE(PngCodec::write(path, 64, 64, pixels.data(), 64 * 4));
  auto whole = bytesOf(path);
  std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2));
  EXPECT_FALSE(PngCodec::decode(cut));
  EXPECT_FALSE(PngCodec::decode({'G', 'I', 'F', '8', '9', 'a'}));
  EXPECT_FALSE(PngCodec::decode({}));
}

TEST(PngCodec, WritingIntoAMissingFolderFails) {
  uint8_t pixel[4] = {1, 2, 3, 4};
  EXPECT_FALSE(PngCodec::write("/nonexistent-kt-folder/x.png", 1, 1, pixel, 4));
}

}  // namespace
