/*
 * Checks view animations against a clock that the tests move by hand, so positions at exact times
 * can be compared without waiting. A frame set inside a begin/commit block is the view's frame at
 * once, while the drawn frame eases there over the duration. Touches are tested against the same
 * clock.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/ui/UIView.h"
#include "platform/ui/UIViewAnimation.h"

namespace {

class UIViewAnimationTest : public testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first and the clock second, so the manual clock is the one in force.
    NSRunLoop::mainRunLoop().reset();
    NSRunLoop::mainRunLoop().setClock(clock);
  }
  // Animations and the run loop are shared by the process and would reach into the next test.
  void TearDown() override {
    UIViewAnimation::reset();
    NSRunLoop::mainRunLoop().reset();
  }
  // Only x changes; the size and y stay as in the view's first frame.
  void slideTo(CGFloat x, NSTimeInterval duration) {
    UIViewAnimation::beginAnimations(nullptr, nullptr);
    UIViewAnimation::setAnimationDuration(duration);
    view->setFrame(CGRectMake(x, 100, 139, 90));
    UIViewAnimation::commitAnimations();
  }

  // Starts at 50 and not 0, so the tests set absolute times as 50 + t.
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(50);
  Strong<UIView> view = alloc<UIView>()->initWithFrame(CGRectMake(0, 100, 139, 90));
};

// An eighth of the way to -90 is -11.25, and at half the time it is -45.
TEST_F(UIViewAnimationTest, ModelFrameIsFinalAtOnceWhileTheDrawnFrameEasesThere) {
  slideTo(-90, 0.8);
  EXPECT_EQ(view->frame(), CGRectMake(-90, 100, 139, 90));
  EXPECT_EQ(view->presentationFrame(), CGRectMake(0, 100, 139, 90));

  clock->advance(0.2);  // a quarter of the time: ease-in-out has covered an eighth
  EXPECT_NEAR(view->presentationFrame().x(), -11.25f, 0.01f);
  clock->advance(0.2);
  EXPECT_NEAR(view->presentationFrame().x(), -45.0f, 0.01f);
  EXPECT_EQ(view->presentationFrame().y(), 100);
  clock->advance(0.4);
  EXPECT_EQ(view->presentationFrame(), view->frame());
}

// The second slide begins at the drawn -45, not at the model's -90, so the view does not jump.
TEST_F(UIViewAnimationTest, ASecondSlideStartsFromWhereTheFirstIsDrawn) {
  slideTo(-90, 0.8);
  clock->advance(0.4);
  slideTo(0, 0.8);
  EXPECT_EQ(view->frame().x(), 0);
  EXPECT_NEAR(view->presentationFrame().x(), -45.0f, 0.01f);
  clock->advance(0.8);
  EXPECT_EQ(view->presentationFrame().x(), 0);
}

// The easing is symmetric, so half the default duration covers half of the -100.
TEST_F(UIViewAnimationTest, WithoutADurationTheBlockTakesTheDefault) {
  UIViewAnimation::beginAnimations(nullptr, nullptr);
  view->setFrame(CGRectMake(-100, 100, 139, 90));
  UIViewAnimation::commitAnimations();
  clock->advance(UIViewAnimation::kDefaultDuration / 2);
  EXPECT_NEAR(view->presentationFrame().x(), -50.0f, 0.01f);
  clock->advance(UIViewAnimation::kDefaultDuration / 2);
  EXPECT_EQ(view->presentationFrame().x(), -100);
}

TEST_F(UIViewAnimationTest, AViewBeingAnimatedTakesNoTouchesUntilItsAnimationEnds) {
  auto container = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 320, 568));
  auto button = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 40, 90));
  view->addSubview(button);
  container->addSubview(view);
  CGPoint onButton{100, 145};  // where the button is once the view has slid to x 90

  slideTo(90, 0.8);
  // The second point lies where the view was at the start, so neither its old nor its new place
  // takes touches, even 1 ms before the end.
  for (NSTimeInterval t : {0.0, 0.4, 0.799}) {
    clock->set(50 + t);
    EXPECT_EQ(container->hitTest(onButton), container) << "at " << t << " s";
    EXPECT_EQ(container->hitTest(CGPoint{5, 145}), container) << "at " << t << " s";
  }
  // The end belongs to the finished state: at exactly 0.8 s touches pass again.
  clock->set(50.8);
  EXPECT_EQ(container->hitTest(onButton), button);

  // A change outside an animation block ends the slide, and with it the wait.
  slideTo(0, 0.8);
  view->setFrame(CGRectMake(90, 100, 139, 90));
  EXPECT_EQ(container->hitTest(onButton), button);
}

}  // namespace
