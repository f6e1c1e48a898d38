#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/ui/UIButton.h"
#include "tests/harness/AppHarness.h"

namespace {

struct PressedButton {
  int idiom;
  const char* title;
};

void PrintTo(const PressedButton& c, std::ostream* out) {
  *out << (c.idiom ? "pad " : "phone ") << c.title;
}

int brightness(uint32_t rgba) {
  return static_cast<int>((rgba >> 24) & 0xff) + static_cast<int>((rgba >> 16) & 0xff) +
         static_cast<int>((rgba >> 8) & 0xff);
}

struct AlphaRange {
  int lowest = 255, highest = 0;
};

// The alphas of the button's picture around a window point of the button's frame: the pixel
// beneath and its neighbours, which the stretched picture's filtering blends in.
AlphaRange pictureAlpha(const UIImage& image, const CGRect& frame, CGPoint point) {
  auto pixels = image.data();  // held here: a draw lets the picture's own go
  const auto& data = *pixels;
  int cx = static_cast<int>((point.x - frame.x()) / frame.width() * data.width);
  int cy = static_cast<int>((point.y - frame.y()) / frame.height() * data.height);
  AlphaRange range;
  for (int y = cy - 2; y <= cy + 2; ++y) {
    for (int x = cx - 2; x <= cx + 2; ++x) {
      int alpha = x < 0 || y < 0 || x >= data.width || y >= data.height
                      ? 0
                      : data.rgba[(static_cast<std::size_t>(y) * data.width + x) * 4 + 3];
      range.lowest = std::min(range.lowest, alpha);
      range.highest = std::max(range.highest, alpha);
    }
  }
  return range;
}

class ButtonHighlight : public testing::TestWithParam<PressedButton> {};

}  // namespace

// Pressed, a button darkens its picture and title only: where its picture is transparent the
// screen shows exactly what it showed before, where the picture is solid it is darker.
TEST_P(ButtonHighlight, DarkensOnlyWhatTheButtonDraws) {
  AppHarness::Options options;
  options.idiom = GetParam().idiom;
  options.scale = 2;
  AppHarness app(options);
  app.runFor(1);
  auto button = std::dynamic_pointer_cast<UIButton>(findView(app.window(), [&](UIView& view) {
    auto* button = dynamic_cast<UIButton*>(&view);
    return button && button->title() == GetParam().title;
  }));
  ASSERT_TRUE(button && button->backgroundImage());
  const CGRect frame = button->frameInWindow();
  const CGPoint centre{frame.x() + frame.width() / 2, frame.y() + frame.height() / 2};

  auto released = app.snapshot();
  app.application()->sendTouch({centre, UITouchPhase::began});
  ASSERT_TRUE(button->isHighlighted());
  auto pressed = app.snapshot();

  int outside = 0, inside = 0, darker = 0;
  for (CGFloat y = frame.y() + 0.25f; y < frame.maxY(); y += 0.5f) {
    for (CGFloat x = frame.x() + 0.25f; x < frame.maxX(); x += 0.5f) {
      CGPoint point{x, y};
      auto alpha = pictureAlpha(*button->backgroundImage(), frame, point);
      if (alpha.highest == 0) {
        ++outside;
        ASSERT_EQ(pressed.at(point), released.at(point)) << "changed outside at " << x << "," << y;
      } else if (alpha.lowest == 255) {
        ++inside;
        if (brightness(pressed.at(point)) < brightness(released.at(point))) ++darker;
      }
    }
  }
  EXPECT_GT(outside, 0) << "the picture covers its whole frame: nothing tested outside";
  ASSERT_GT(inside, 0);
  EXPECT_GE(darker, inside * 95 / 100) << darker << " of " << inside << " solid points darker";
}

INSTANTIATE_TEST_SUITE_P(EachButton, ButtonHighlight,
                         testing::Values(PressedButton{0, "Translate"},
                                         PressedButton{0, "Play sound"},
                                         PressedButton{1, "Translate"},
                                         PressedButton{1, "Play sound"}));
