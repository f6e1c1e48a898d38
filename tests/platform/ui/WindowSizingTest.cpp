/*
 * Checks the two sizing steps for a desktop window: deriving a scale from the GDK_SCALE text and
 * the display's dpi, then choosing a first window that fits the usable area. Both are
 * table-driven, and the tables record the limits and fallbacks.
 */
#include "platform/ui/WindowSizing.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace {

constexpr CGSize kPhone{320, 568};
constexpr CGSize kPad{768, 1024};

TEST(WindowSizing, DesktopScaleFromGdkScaleThenDpi) {
  struct Case {
    const char* gdkScale;
    float dpi;
    std::optional<float> expected;
  };
  // 96 dpi counts as scale 1, so 144 gives 1.5; 163 is about 1.7 and also lands on 1.5. Results
  // stay within 1 to 4, and malformed text such as "2x" falls back to the dpi.
  for (const Case& c :
       {Case{"2", 0, 2.0f}, Case{"1", 192, 1.0f}, Case{"", 96, 1.0f}, Case{"", 144, 1.5f},
        Case{"", 163, 1.5f}, Case{"", 192, 2.0f}, Case{"", 80, 1.0f}, Case{"", 1000, 4.0f},
        Case{"9", 0, 4.0f}, Case{"2x", 96, 1.0f}, Case{"0", 0, std::nullopt},
        Case{"-2", 0, std::nullopt}, Case{"", 0, std::nullopt}}) {
    EXPECT_EQ(WindowSizing::desktopScale(c.gdkScale, c.dpi), c.expected)
        << "GDK_SCALE '" << c.gdkScale << "', " << c.dpi << " dpi";
  }
}

struct FirstWindowCase {
  const char* what;
  CGSize screen;
  float scale;
  CGSize usable;
  float expectedScale;
  CGSize expectedSize;
};

std::ostream& operator<<(std::ostream& out, const FirstWindowCase& c) {
  return out << c.what;
}

class FirstWindow : public testing::TestWithParam<FirstWindowCase> {};

TEST_P(FirstWindow, FitsTheUsableArea) {
  const FirstWindowCase& c = GetParam();
  auto window = WindowSizing::firstWindow(c.screen, c.scale, c.usable);
  EXPECT_EQ(window.scale, c.expectedScale);
  EXPECT_EQ(window.size, c.expectedSize);
}

// At scale 2 the phone needs 1136 points of height but only 1053 are usable, so 1.5 is used: 568 *
// 1.5 = 852. The pad keeps scale 1 and shrinks in proportion instead.
INSTANTIATE_TEST_SUITE_P(
    Displays, FirstWindow,
    testing::Values(
        FirstWindowCase{"scale 1 on 1920 x 1080", kPhone, 1, {1920, 1053}, 1, {320, 568}},
        FirstWindowCase{
            "scale 2 on 1920 x 1080 is lowered", kPhone, 2, {1920, 1053}, 1.5f, {480, 852}},
        FirstWindowCase{"scale 2 on 4K", kPhone, 2, {3840, 2120}, 2, {640, 1136}},
        FirstWindowCase{
            "pad at scale 1 on 1366 x 768 shrinks", kPad, 1, {1366, 740}, 1, {507, 676}},
        FirstWindowCase{"no usable area known", kPhone, 3, {0, 0}, 3, {960, 1704}}));

}  // namespace
