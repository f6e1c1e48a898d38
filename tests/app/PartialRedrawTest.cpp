// Drawing only what changed must give the same picture as drawing everything: each case
// changes the running app step by step, draws after every step through the app's own
// incremental path, then compares the picture, pixel for pixel, with a full redraw.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "promo/KTMoreAppsView.h"
#include "screens/KTRecordingViewController.h"
#include "screens/KTViewController.h"
#include "tests/harness/AppHarness.h"

namespace {

// Searches from the window, whichever screen is on top. The step that shows the button again looks
// it up while it is hidden, so the search has to reach hidden views as well.
Strong<UIButton> translateButton(AppHarness& app) {
  return std::dynamic_pointer_cast<UIButton>(findView(app.window(), [](UIView& view) {
    auto* button = dynamic_cast<UIButton*>(&view);
    return button && button->title() == "Translate";
  }));
}

// Null unless the main screen is on top. The steps below use the result unchecked, so they must
// run before a push or after the pop.
Strong<KTMoreAppsView> panelOf(AppHarness& app) {
  auto main = app.top<KTViewController>();
  return main ? std::dynamic_pointer_cast<KTMoreAppsView>(main->moreAppsView()) : nullptr;
}

Strong<UILabel> resultLabel(AppHarness& app) {
  auto main = app.top<KTViewController>();
  return main ? main->resultingLabel() : nullptr;
}

using Step = std::function<void(AppHarness&)>;

struct RedrawCase {
  const char* name;
  int idiom;
  float scale;
  std::vector<Step> steps;  // a picture is drawn after each
  // Whether the last step's damage must leave most of the window alone.
  bool lastStepIsSmall;
};

void PrintTo(const RedrawCase& c, std::ostream* out) {
  *out << c.name;
}

// Draws after each repetition, so no damage is left when the step returns. A case that measures
// its last step therefore lists that step once more after the repeat. The captures are copies
// because the steps outlive redrawCases(), where their arguments are local.
Step repeat(int times, const Step& step) {
  return [=](AppHarness& app) {
    for (int i = 0; i < times; ++i) {
      step(app);
      app.snapshot();
    }
  };
}

Step runFor(NSTimeInterval seconds) {
  return [=](AppHarness& app) { app.runFor(seconds); };
}

Step tapTranslate() {
  return [](AppHarness& app) { app.tap(translateButton(app)); };
}

// Builds nine cases for each of three displays, 27 in all. The steps are plain closures that take
// the app as an argument, so one step can serve many cases.
std::vector<RedrawCase> redrawCases() {
  // Seven ticks of the listening screen's 0.015-second timer, so several small changes gather into
  // one picture.
  Step grow = runFor(0.015 * 7);
  Step setText = [](AppHarness& app) { resultLabel(app)->setText("Feed me now, please"); };
  Step hideTranslate = [](AppHarness& app) { translateButton(app)->setHidden(true); };
  Step showTranslate = [](AppHarness& app) { translateButton(app)->setHidden(false); };
  Step openPanel = [](AppHarness& app) { app.tap(panelOf(app)->btnShow()); };
  Step closePanel = [](AppHarness& app) { app.tap(panelOf(app)->btnHide()); };
  // One frame at 60 a second; the 24 repeats below cover 0.4 seconds of the slide.
  Step frameStep = runFor(1.0 / 60);
  Step tint = [](AppHarness& app) {
    resultLabel(app)->setBackgroundColor(UIColor::colorWithRed(1, 0, 0, 0.5f));
    resultLabel(app)->setTextColor(UIColor::colorWithRed(0, 0.4f, 0, 1));
  };
  Step repaintScreen = [](AppHarness& app) {
    app.top<UIViewController>()->view()->setBackgroundColor(
        UIColor::colorWithRed(0.2f, 0.3f, 0.9f, 1));
  };
  std::vector<RedrawCase> cases;
  // Phone and pad at scale 2, and the phone at 1.5, where edges fall inside pixels.
  for (auto [idiom, scale] : {std::pair{0, 2.0f}, std::pair{1, 2.0f}, std::pair{0, 1.5f}}) {
    cases.push_back(
        {"the bar grows", idiom, scale, {tapTranslate(), repeat(20, grow), grow}, true});
    cases.push_back({"the analysing bar jumps",
                     idiom,
                     scale,
                     {tapTranslate(), runFor(4.0), repeat(10, runFor(0.1)), runFor(0.1)},
                     true});
    cases.push_back({"a label's text changes", idiom, scale, {setText}, true});
    // Ends on hiding, so the last picture must restore what lies behind the button, while the
    // middle step checks that it comes back.
    cases.push_back({"a view is hidden and shown",
                     idiom,
                     scale,
                     {hideTranslate, showTranslate, hideTranslate},
                     true});
    cases.push_back({"the panel slides open, step by step",
                     idiom,
                     scale,
                     {openPanel, repeat(24, frameStep), frameStep},
                     true});
    // The six drawn steps cover 0.72 seconds of the closing, and the last second lets it settle.
    // The size of that last damage is left unchecked.
    cases.push_back({"the panel slides shut after opening",
                     idiom,
                     scale,
                     {openPanel, runFor(1), closePanel, repeat(6, runFor(0.12)), runFor(1)},
                     false});
    // Covers 8.5 seconds after the tap. A change of screen may repaint the whole window, so no
    // small damage is asked for.
    cases.push_back({"a screen is pushed and popped",
                     idiom,
                     scale,
                     {tapTranslate(), repeat(30, runFor(0.25)), runFor(1)},
                     false});
    cases.push_back({"colours change", idiom, scale, {tint}, true});
    // The tint comes last because the step before it damages the screen's whole view, which would
    // break the limit on the last step.
    cases.push_back({"the screen's colour changes", idiom, scale, {repaintScreen, tint}, true});
  }
  return cases;
}

class PartialRedraw : public testing::TestWithParam<RedrawCase> {};

TEST_P(PartialRedraw, GivesThePictureOfAFullRedraw) {
  const RedrawCase& c = GetParam();
  AppHarness::Options options;
  options.idiom = c.idiom;
  options.scale = c.scale;
  AppHarness app(options);
  app.runFor(1);  // the panel's collapse
  // Draws what the launch and the collapse left to draw, so that the first step's damage is its
  // own.
  app.snapshot();
  CGRect lastDamage;
  for (const auto& step : c.steps) {
    step(app);
    // Must be read before the snapshot, which draws the damaged area and so clears it.
    lastDamage = app.window()->damagedRect();
    app.snapshot();
  }
  if (c.lastStepIsSmall) {
    CGRect all = app.window()->bounds();
    // The limit is a quarter of the window's area: a window of 320 by 480 points would allow less
    // than 38400 square points.
    EXPECT_LT(lastDamage.width() * lastDamage.height(), all.width() * all.height() / 4)
        << "damage " << lastDamage.x() << "," << lastDamage.y() << " " << lastDamage.width() << "x"
        << lastDamage.height();
  }
  // Taken before the full redraw, which would paint over the picture that the partial draws have
  // built up step by step.
  auto partial = app.snapshot();
  auto full = app.redrawnSnapshot();
  // Stops the test on a mismatch, as the loop below uses one index for both pictures.
  ASSERT_EQ(partial.pixels.size(), full.pixels.size());
  std::size_t differing = 0, first = 0;
  for (std::size_t i = 0; i < full.pixels.size(); ++i) {
    // The counter goes up just for pixels that differ, and its old value of 0 marks the first of
    // them.
    if (partial.pixels[i] != full.pixels[i] && differing++ == 0) first = i;
  }
  // Turns the index into a column and a row: in a picture 640 pixels wide, index 645 is (5, 1).
  EXPECT_EQ(differing, 0u) << "first at pixel (" << first % full.width << ", " << first / full.width
                           << ")";
}

INSTANTIATE_TEST_SUITE_P(Changes, PartialRedraw, testing::ValuesIn(redrawCases()),
                         [](const auto& info) {
                           // Test names may hold just letters, digits and underscores, and must be
                           // unique, so the idiom and the odd scale are added: "the bar grows"
                           // becomes the_bar_grows_phone at scale 2 and
                           // the_bar_grows_phone_scale1_5 at 1.5.
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             // The cast matters because isalnum is undefined for a negative char.
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name + (info.param.idiom ? "_pad" : "_phone") +
                                  (info.param.scale == 2 ? "" : "_scale1_5");
                         });

TEST(PartialRedraw, AnIdleScreenDrawsNoFrameAndATickDrawsOne) {
  AppHarness::Options options;
  // Frames are drawn as changes happen here, not on request, so the host's counter shows how much
  // drawing the app causes by itself.
  options.drawEveryChange = true;
  AppHarness app(options);
  app.runFor(1);  // the panel's collapse
  // The baseline is taken after the collapse, whose own frames would otherwise be counted.
  int settled = app.host().framesDrawn();
  app.runFor(2);
  EXPECT_EQ(app.host().framesDrawn(), settled);
  EXPECT_FALSE(app.window()->needsDisplay());

  app.tap(translateButton(app));
  int pushed = app.host().framesDrawn();
  // All the changes that the tap makes must share a single frame.
  EXPECT_EQ(pushed, settled + 1);
  app.runFor(0.015 * 10);
  // Ten timer ticks of 0.015 seconds must cost ten frames, one for each.
  EXPECT_EQ(app.host().framesDrawn(), pushed + 10);
}

}  // namespace
