// Every text of every screen reads against what is drawn behind it, and the progress bar's track
// stands out from its card, measured on screenshots as WCAG contrast ratios: 4.5:1 for text,
// 3:1 for large text (24 points, or bold from 18.7) and for the track.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "promo/KTMoreAppsView.h"
#include "screens/KTRecordingViewController.h"
#include "tests/harness/AppHarness.h"

namespace {

struct Rgb {
  double red, green, blue;  // 0 to 1
};

Rgb rgbOf(uint32_t rgba) {
  return {((rgba >> 24) & 0xff) / 255.0, ((rgba >> 16) & 0xff) / 255.0,
          ((rgba >> 8) & 0xff) / 255.0};
}

Rgb rgbOf(const UIColor& color) {
  return {color.red(), color.green(), color.blue()};
}

double linear(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const Rgb& c) {
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

double contrastRatio(const Rgb& a, const Rgb& b) {
  double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isLargeText(const UIFont& font) {
  const std::string& name = font.fontName();
  bool bold = name.find("Bd") != std::string::npos || name.find("Black") != std::string::npos ||
              name.find("Bold") != std::string::npos;
  return font.pointSize() >= 24 || (bold && font.pointSize() >= 18.7f);
}

// One text on screen: how to hide it and show it again, its colour and its font.
struct Text {
  std::string what;
  Strong<UIView> view;
  Rgb color;
  Strong<UIFont> font;
  std::function<void(bool)> show;
};

void collectTexts(const Strong<UIView>& view, std::vector<Text>& texts) {
  if (view->isHidden() || view->alpha() < 0.01f) return;
  if (auto label = std::dynamic_pointer_cast<UILabel>(view); label && !label->text().empty()) {
    std::string text = label->text();
    texts.push_back({"label \"" + text + "\"", view, rgbOf(*label->textColor()), label->font(),
                     [label, text](bool shown) { label->setText(shown ? text : ""); }});
  }
  if (auto button = std::dynamic_pointer_cast<UIButton>(view); button && !button->title().empty()) {
    std::string title = button->title();
    texts.push_back({"button \"" + title + "\"", view, rgbOf(*button->titleColor()),
                     button->titleFont(),
                     [button, title](bool shown) { button->setTitle(shown ? title : ""); }});
  }
  for (const auto& child : view->subviews()) collectTexts(child, texts);
}

struct ScreenCase {
  const char* name;
  int idiom;
  float scale;
};

void PrintTo(const ScreenCase& c, std::ostream* out) {
  *out << c.name;
}

class ScreenContrast : public testing::TestWithParam<ScreenCase> {
 protected:
  // Each text's lowest ratio over the pixels that its glyphs cover: the text's colour against
  // the pixel drawn there without the text.
  void expectTextsReadable(AppHarness& app, const std::string& screen) {
    std::vector<Text> texts;
    collectTexts(app.window(), texts);
    ASSERT_FALSE(texts.empty()) << screen;
    for (auto& text : texts) {
      CGRect frame = text.view->frameInWindow();
      auto with = app.snapshot();
      text.show(false);
      auto without = app.snapshot();
      text.show(true);
      double lowest = 100;
      int glyphPixels = 0;
      for (CGFloat y = frame.y(); y < frame.maxY(); y += 1 / with.scale) {
        for (CGFloat x = frame.x(); x < frame.maxX(); x += 1 / with.scale) {
          Rgb drawn = rgbOf(with.at({x, y})), behind = rgbOf(without.at({x, y}));
          // A glyph's core: the pixel there is (nearly) the text's own colour.
          if (contrastRatio(drawn, text.color) > 1.15 || contrastRatio(drawn, behind) < 1.05) {
            continue;
          }
          ++glyphPixels;
          lowest = std::min(lowest, contrastRatio(text.color, behind));
        }
      }
      ASSERT_GT(glyphPixels, 0) << screen << ": " << text.what << " is not drawn";
      double needed = text.font && isLargeText(*text.font) ? 3.0 : 4.5;
      EXPECT_GE(lowest, needed) << screen << ": " << text.what;
    }
  }

  // The track is the bar's container; where the bar has not reached, it is compared with the
  // card just outside it.
  void expectTrackStandsOut(AppHarness& app, const std::string& screen) {
    auto listening = app.top<KTRecordingViewController>();
    ASSERT_TRUE(listening && listening->progressForegroundView());
    auto track = listening->progressForegroundView()->superview();
    CGRect frame = track->frameInWindow();
    auto shot = app.snapshot();
    CGFloat y = frame.y() + frame.height() / 2;
    CGPoint inside{frame.maxX() - frame.height(), y};
    for (CGPoint outside : {CGPoint{inside.x, frame.y() - 4}, CGPoint{inside.x, frame.maxY() + 4},
                            CGPoint{frame.maxX() + 4, y}}) {
      EXPECT_GE(contrastRatio(rgbOf(shot.at(inside)), rgbOf(shot.at(outside))), 3.0)
          << screen << ": the track against its card";
    }
  }
};

TEST_P(ScreenContrast, EveryTextAndTheTrackReadOnEveryScreen) {
  AppHarness::Options options;
  options.idiom = GetParam().idiom;
  options.scale = GetParam().scale;
  AppHarness app(options);
  app.runFor(1);
  expectTextsReadable(app, "main");

  auto panel = KTMoreAppsView::sharedInstance();
  app.tap(panel->btnShow());
  app.runFor(1);
  expectTextsReadable(app, "main, panel open");
  app.tap(panel->btnHide());
  app.runFor(1);

  auto translate = findView(app.window(), [](UIView& view) {
    auto* button = dynamic_cast<UIButton*>(&view);
    return button && button->title() == "Translate";
  });
  ASSERT_TRUE(translate);
  app.tap(translate);
  app.runFor(2);
  expectTextsReadable(app, "listening");
  expectTrackStandsOut(app, "listening");
  app.runFor(2.5);
  ASSERT_EQ(app.top<KTRecordingViewController>()->progressLabel()->text(), "Analyzing");
  expectTextsReadable(app, "analysing");
  expectTrackStandsOut(app, "analysing");
  app.runFor(12);
  expectTextsReadable(app, "result");
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenContrast,
                         testing::Values(ScreenCase{"Phone1x", 0, 1}, ScreenCase{"Phone2x", 0, 2},
                                         ScreenCase{"Pad1x", 1, 1}, ScreenCase{"Pad2x", 1, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// The panel's "More Apps" is part of its picture: the card behind it reads against white. The
// card is the picture's pixels in the label's box that lie clear of the white lettering and
// the blend along its edges.
class PanelPictureContrast : public testing::TestWithParam<int> {};

TEST_P(PanelPictureContrast, TheCardBehindMoreAppsReadsAgainstWhite) {
  AppHarness::Options options;
  options.idiom = GetParam();
  AppHarness app(options);
  auto image = KTMoreAppsView::sharedInstance()->moreAppsImageView();
  ASSERT_TRUE(image && image->image());
  auto pixels = image->image()->data();
  ASSERT_TRUE(pixels);
  const auto& data = *pixels;
  auto whiteContrast = [&](int x, int y) {
    const uint8_t* p = &data.rgba[(static_cast<std::size_t>(y) * data.width + x) * 4];
    return contrastRatio({p[0] / 255.0, p[1] / 255.0, p[2] / 255.0}, {1, 1, 1});
  };
  // The label's box: x 20 to 95 of the picture's 139 points, y 25 to 65 of its 90.
  const int left = data.width * 20 / 139, right = data.width * 95 / 139;
  const int top = data.height * 25 / 90, bottom = data.height * 65 / 90;
  const int margin = std::max(2, data.width / 139 * 2);  // two points
  auto nearLettering = [&](int x, int y) {
    for (int dy = -margin; dy <= margin; ++dy) {
      for (int dx = -margin; dx <= margin; ++dx) {
        if (whiteContrast(x + dx, y + dy) < 1.5) return true;
      }
    }
    return false;
  };
  double lowest = 100;
  int cardPixels = 0;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (nearLettering(x, y)) continue;
      ++cardPixels;
      lowest = std::min(lowest, whiteContrast(x, y));
    }
  }
  EXPECT_GT(cardPixels, (right - left) * (bottom - top) / 4);
  EXPECT_GE(lowest, 4.5);
}

INSTANTIATE_TEST_SUITE_P(Idioms, PanelPictureContrast, testing::Values(0, 1));

}  // namespace
