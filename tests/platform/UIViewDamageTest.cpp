// What a change of a view marks for redrawing: its old and new rectangles in window points,
// collected by the window; nothing for changes that do not show.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/foundation/Clock.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIViewAnimation.h"
#include "platform/ui/UIWindow.h"

// Found by the test framework's printer for CGRect, which lives in the global namespace.
static void PrintTo(const CGRect& r, std::ostream* out) {
  *out << "(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}

namespace {

// A window holding a box at (10, 20) that holds a label at (5, 5) in the box's coordinates.
class Damage : public testing::Test {
 protected:
  // Members are built before SetUp runs, so the window, box and label exist here and are just
  // joined. The run loop is shared by the whole process, hence the reset before this test's clock
  // goes in.
  void SetUp() override {
    NSRunLoop::mainRunLoop().reset();
    NSRunLoop::mainRunLoop().setClock(clock);
    window->addSubview(box);
    box->addSubview(label);
    // Building the tree marks damage too. Taking it here empties the record, so a test sees just
    // what its own change marks.
    window->takeDamage();
  }
  void TearDown() override {
    // Animations and the run loop outlive the fixture, so both are reset or a slide left
    // unfinished would run on into the next test.
    UIViewAnimation::reset();
    NSRunLoop::mainRunLoop().reset();
  }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(50);
  Strong<UIWindow> window = std::dynamic_pointer_cast<UIWindow>(
      alloc<UIWindow>()->initWithFrame(CGRectMake(0, 0, 320, 568)));
  Strong<UIView> box = alloc<UIView>()->initWithFrame(CGRectMake(10, 20, 200, 100));
  Strong<UILabel> label =
      std::dynamic_pointer_cast<UILabel>(alloc<UILabel>()->initWithFrame(CGRectMake(5, 5, 50, 20)));
};

struct DamageCase {
  const char* name;
  // Runs on a freshly built tree whose damage has been taken, and may take damage itself to
  // discard that of a preparing step.
  std::function<void(UIWindow&, UIView& box, UILabel& label)> change;
  // The union of all that was marked, in window points; CGRectZero when nothing may be marked.
  CGRect expected;
};

// Must stand in the namespace of DamageCase, where the test framework's printer looks for it; a
// failure then shows the sentence in `name`.
void PrintTo(const DamageCase& c, std::ostream* out) {
  *out << c.name;
}

class DamageOfAChange : public Damage, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamageOfAChange, MarksWhatShowsDifferently) {
  GetParam().change(*window, *box, *label);
  EXPECT_EQ(window->damagedRect(), GetParam().expected);
}

// The label's place in the window: its (5, 5) plus the box's origin (10, 20) gives (15, 25).
const CGRect kLabel = CGRectMake(15, 25, 50, 20);
const CGRect kBox = CGRectMake(10, 20, 200, 100);

// Expected rectangles are unions. Moving the label to x 100 takes it from 15..65 to 110..160 in
// the window, so 15..160 is marked, 145 wide. The box moved to x -100 spans -100..210 with its old
// place, and the window cuts that to 0..210. The names are sentences, which test names cannot
// hold, so the tests are numbered instead.
INSTANTIATE_TEST_SUITE_P(
    Changes, DamageOfAChange,
    testing::Values(
        DamageCase{"moving a view marks where it was and where it is",
                   [](UIWindow&, UIView&, UILabel& l) { l.setFrame(CGRectMake(100, 5, 50, 20)); },
                   CGRectMake(15, 25, 145, 20)},
        DamageCase{"moving a box marks its subviews' room too",
                   [](UIWindow&, UIView& b, UILabel& l) {
                     // The label now reaches from 200 to 250 in the window while the box ends at
                     // 210. The expected width of 240, from 10 to 250, therefore holds only if the
                     // subview's overhang is counted.
                     l.setFrame(CGRectMake(190, 5, 50, 20));  // past the box's edge
                     b.setFrame(CGRectMake(10, 300, 200, 100));
                   },
                   CGRectMake(10, 20, 240, 380)},
        DamageCase{"hiding", [](UIWindow&, UIView&, UILabel& l) { l.setHidden(true); }, kLabel},
        DamageCase{"hiding a box hides its subtree",
                   [](UIWindow&, UIView& b, UILabel&) { b.setHidden(true); }, kBox},
        DamageCase{"a change inside a hidden box does not show",
                   [](UIWindow& w, UIView& b, UILabel& l) {
                     b.setHidden(true);
                     // Drops the damage of hiding the box, so that what is left could come only
                     // from the label's changes.
                     w.takeDamage();
                     l.setText("unseen");
                     l.setFrame(CGRectMake(0, 0, 10, 10));
                   },
                   CGRectZero},
        DamageCase{"text", [](UIWindow&, UIView&, UILabel& l) { l.setText("Woof"); }, kLabel},
        DamageCase{"colour",
                   [](UIWindow&, UIView&, UILabel& l) {
                     l.setBackgroundColor(UIColor::colorWithRed(1, 0, 0, 1));
                   },
                   kLabel},
        DamageCase{"fading out", [](UIWindow&, UIView& b, UILabel&) { b.setAlpha(0); }, kBox},
        DamageCase{"a subview added outside its superview",
                   [](UIWindow&, UIView& b, UILabel&) {
                     // Lies wholly outside the box, at (10 - 10, 20 + 150) = (0, 170) in the
                     // window, and is still marked: a superview does not clip the damage of its
                     // subviews.
                     b.addSubview(alloc<UIView>()->initWithFrame(CGRectMake(-10, 150, 5, 5)));
                   },
                   CGRectMake(0, 170, 5, 5)},
        DamageCase{"a subview removed",
                   [](UIWindow&, UIView&, UILabel& l) { l.removeFromSuperview(); }, kLabel},
        DamageCase{
            "nothing outside the window",
            [](UIWindow&, UIView& b, UILabel&) { b.setFrame(CGRectMake(-100, 20, 200, 100)); },
            CGRectMake(0, 20, 210, 100)},
        DamageCase{"setting what is already there",
                   [](UIWindow&, UIView& b, UILabel& l) {
                     // Each setter is handed the value already in force, the label having had no
                     // text yet, and must notice that nothing changes.
                     l.setText("");
                     l.setHidden(false);
                     l.setAlpha(1);
                     b.setFrame(kBox);
                   },
                   CGRectZero}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Damage, EachStepOfASlideMarksTheLastDrawnAndTheNewRectangle) {
  UIViewAnimation::beginAnimations();
  UIViewAnimation::setAnimationDuration(1);
  label->setFrame(CGRectMake(105, 5, 50, 20));
  UIViewAnimation::commitAnimations();
  // Setting the frame marks both ends of the slide at once: from 15 to 115 + 50 = 165, which is
  // 150 wide.
  EXPECT_EQ(window->takeDamage(), CGRectMake(15, 25, 150, 20));

  CGRect previous = label->presentationFrameInWindow();
  for (int step = 1; step <= 10; ++step) {
    // Ten steps of 0.05 s cover the first half of the one-second slide, so the label is still
    // moving at each of them and must differ from the step before.
    clock->advance(0.05);
    UIViewAnimation::advance(clock->now());
    CGRect now = label->presentationFrameInWindow();
    ASSERT_NE(now, previous) << "step " << step;
    EXPECT_EQ(window->takeDamage(), CGRectUnion(previous, now)) << "step " << step;
    previous = now;
  }
  // Goes past the end, 1.5 s after the start, so the label must land exactly on its final frame,
  // (10 + 105, 20 + 5) in the window.
  clock->advance(1);
  UIViewAnimation::advance(clock->now());
  EXPECT_EQ(window->takeDamage(), CGRectUnion(previous, CGRectMake(115, 25, 50, 20)));
  // With the slide over, another advance must mark nothing, or the window would be redrawn for
  // ever.
  UIViewAnimation::advance(clock->now());
  EXPECT_FALSE(window->needsDisplay());
}

TEST_F(Damage, ExposingTheWindowMarksAllOfIt) {
  window->setNeedsDisplayForWindow();
  EXPECT_EQ(window->takeDamage(), window->bounds());
  EXPECT_FALSE(window->needsDisplay());
}

}  // namespace
