// How a frame draws the damaged part of a view tree: one clear in the colour that is seen,
// nothing painted beneath an opaque view that covers the damage, views away from it skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UIColor.h"
#include "platform/ui/UIWindow.h"

namespace {

// Writes down what is drawn, one line per call.
class RecordingContext : public GraphicsContext {
 public:
  std::vector<std::string> calls;

  CGRect alignToPixels(const CGRect& rect) const override { return rect; }
  CGRect snapToPixels(const CGRect& rect) const override { return rect; }
  void pushClip(const CGRect& rect) override { calls.push_back("clip " + text(rect)); }
  void popClip() override {}
  void clear(const UIColor& color) override { calls.push_back("clear " + text(color)); }
  void fillRect(const CGRect& rect, const UIColor& color) override {
    calls.push_back("fill " + text(rect) + " " + text(color));
  }
  void fillRoundedRect(const CGRect& rect, CGFloat radius, const UIColor& color) override {
    calls.push_back("round " + text(rect) + " " + std::to_string(int(radius)) + " " + text(color));
  }
  void drawText(const std::string&, const TextStyle&, const CGRect&) override {}
  void drawImage(const UIImage&, const CGRect&) override {}
  void drawTintedImage(const UIImage&, const CGRect&, const UIColor&) override {}

 private:
  static std::string text(const CGRect& r) {
    return std::to_string(int(r.x())) + "," + std::to_string(int(r.y())) + "," +
           std::to_string(int(r.width())) + "," + std::to_string(int(r.height()));
  }
  static std::string text(const UIColor& c) {
    return std::to_string(int(c.red() * 255)) + "/" + std::to_string(int(c.alpha() * 255));
  }
};

// A black window showing an opaque screen with a small half-transparent box on it.
class Drawing : public testing::Test {
 protected:
  void SetUp() override {
    window->setBackgroundColor(UIColor::blackColor());
    screen->setBackgroundColor(UIColor::colorWithRed(1, 1, 1, 1));
    box->setBackgroundColor(UIColor::colorWithRed(1, 0, 0, 0.5f));
    window->addSubview(screen);
    screen->addSubview(box);
  }
  std::vector<std::string> draw(const CGRect& damage) {
    RecordingContext context;
    window->drawHierarchy(context, damage);
    return context.calls;
  }

  Strong<UIWindow> window = std::dynamic_pointer_cast<UIWindow>(
      alloc<UIWindow>()->initWithFrame(CGRectMake(0, 0, 320, 568)));
  Strong<UIView> screen = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 320, 568));
  Strong<UIView> box = alloc<UIView>()->initWithFrame(CGRectMake(10, 10, 20, 20));
};

using Calls = std::vector<std::string>;

TEST_F(Drawing, AFullFrameClearsOnceInTheScreensColourAndFillsNothingBeneathIt) {
  EXPECT_EQ(draw(window->bounds()), (Calls{"clip 0,0,320,568", "clear 255/255", "clip 0,0,320,568",
                                           "fill 10,10,20,20 255/127", "clip 10,10,20,20"}));
}

TEST_F(Drawing, APartialFrameDrawsOnlyTheViewsThatMeetTheDamage) {
  EXPECT_EQ(draw(CGRectMake(100, 100, 10, 10)),
            (Calls{"clip 100,100,10,10", "clear 255/255", "clip 0,0,320,568"}));
}

TEST_F(Drawing, WithoutAnOpaqueCoverTheClearIsBlackAndEveryViewDraws) {
  screen->setBackgroundColor(UIColor::colorWithRed(1, 1, 1, 0.5f));
  window->setBackgroundColor(nullptr);
  auto calls = draw(CGRectMake(0, 0, 40, 40));
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[1], "clear 0/255");
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                          [](const std::string& call) { return call.starts_with("fill"); }),
            2);
}

TEST_F(Drawing, AnOpaqueBoxCoveringTheDamageIsTheClearColour) {
  box->setBackgroundColor(UIColor::colorWithRed(0, 0, 1, 1));
  EXPECT_EQ(draw(CGRectMake(12, 12, 5, 5)),
            (Calls{"clip 12,12,5,5", "clear 0/255", "clip 10,10,20,20"}));
}

// Its corners show what is beneath, so a rounded box covers nothing: the screen clears the
// damage and the box fills its rounded shape over it.
TEST_F(Drawing, AnOpaqueRoundedBoxIsNoCover) {
  box->setBackgroundColor(UIColor::colorWithRed(0, 0, 1, 1));
  box->setCornerRadius(6);
  EXPECT_EQ(draw(CGRectMake(12, 12, 5, 5)),
            (Calls{"clip 12,12,5,5", "clear 255/255", "clip 0,0,320,568",
                   "round 10,10,20,20 6 0/255", "clip 10,10,20,20"}));
}

}  // namespace
