// Cutting and wrapping a label's text: the cut lands on a character, the line fits, and a very
// long text is cut without measuring it whole again and again.
#include <gtest/gtest.h>

#include "platform/sdl/SdlFont.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/SdlTextLayout.h"
#include "platform/ui/FontCatalog.h"

namespace {

constexpr int kWidth = 300;

class SdlTextLayoutTest : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, which is why the tests can dereference
  // font without checking it.
  void SetUp() override {
    SdlServices::install();
    auto file = FontCatalog::shared().systemFile(false);
    ASSERT_TRUE(file);
    font = SdlFont::open(file->path, file->faceIndex, 34);
    ASSERT_TRUE(font);
  }
  // About 100 KB of words, with a two-byte character in each.
  static std::string longText() {
    std::string text;
    // The first word, "wörd0 ", takes 7 bytes, as the ö is two. The loop counts bytes, not
    // characters, and stops once 100 * 1024 are reached.
    for (int i = 0; text.size() < 100 * 1024; ++i) text += "w\xC3\xB6rd" + std::to_string(i) + " ";
    return text;
  }

  std::unique_ptr<SdlFont> font;
};

TEST_F(SdlTextLayoutTest, AHundredKilobyteLineIsCutToTheWidthOnACharacter) {
  SdlTextLayout layout(*font, kWidth);
  std::string text = longText();
  auto lines = layout.lines(text, 1, NSLineBreakMode::byTruncatingTail);
  ASSERT_EQ(lines.size(), 1u);
  const std::string& line = lines[0];
  ASSERT_TRUE(line.ends_with("..."));
  // Without its three dots the line must be an exact prefix of the text.
  std::string head = line.substr(0, line.size() - 3);
  EXPECT_TRUE(text.starts_with(head));
  EXPECT_LE(layout.width(line), kWidth);
  // One more character would not fit.
  std::size_t next = head.size() + 1;
  while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
  // The loop above has stepped over continuation bytes (10xxxxxx), so next ends on a whole
  // character: from just before an ö it moves 2 bytes, not 1. That makes the cut the longest that
  // fits, dots included.
  EXPECT_GT(layout.width(text.substr(0, next) + "..."), kWidth);
}

TEST_F(SdlTextLayoutTest, AHundredKilobyteTextWrapsIntoItsLinesAndCutsTheLast) {
  SdlTextLayout layout(*font, kWidth);
  auto lines = layout.lines(longText(), 3, NSLineBreakMode::byWordWrapping);
  ASSERT_EQ(lines.size(), 3u);
  // Six bytes for five characters, since the ö counts twice.
  EXPECT_EQ(lines[0].substr(0, 6), "w\xC3\xB6rd0");
  for (const auto& line : lines) EXPECT_LE(layout.width(line), kWidth) << line;
  EXPECT_TRUE(lines[2].ends_with("..."));
}

TEST_F(SdlTextLayoutTest, TextThatFitsIsLeftAlone) {
  SdlTextLayout layout(*font, kWidth);
  for (auto mode : {NSLineBreakMode::byTruncatingTail, NSLineBreakMode::byClipping}) {
    EXPECT_EQ(layout.lines("Woof", 1, mode), std::vector<std::string>{"Woof"});
    // Empty text gives one empty line, not an empty list.
    EXPECT_EQ(layout.lines("", 1, mode), std::vector<std::string>{""});
  }
  EXPECT_EQ(layout.lines("Feed me", 2, NSLineBreakMode::byWordWrapping),
            std::vector<std::string>{"Feed me"});
}

TEST_F(SdlTextLayoutTest, ClippingKeepsTheCharacterTheEdgeCutsThrough) {
  SdlTextLayout layout(*font, kWidth);
  std::string text(5000, 'm');
  auto line = layout.lines(text, 1, NSLineBreakMode::byClipping)[0];
  EXPECT_GT(layout.width(line), kWidth);
  // The letters are all the same, so dropping the first measures the same as dropping the last.
  // Too wide with it and fitting without it means exactly one character crosses the edge.
  EXPECT_LE(layout.width(line.substr(1)), kWidth);
}

}  // namespace
