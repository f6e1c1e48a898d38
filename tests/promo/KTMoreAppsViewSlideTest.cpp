// Collapsing and opening a panel made in code, inside a plain superview, on a manual clock.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "app/AppClasses.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIViewAnimation.h"
#include "promo/KTMoreAppsView.h"

namespace {

// The leading edge at 0 is the open position. At the phone offset of -90, 49 of the 139 points
// stay on the screen.
constexpr CGRect kPanelFrame{{0, 100}, {139, 90}};

// Builds an equality with multiplier 1. Which view comes first matters to the cases below, because
// the search tells the two items apart.
Strong<NSLayoutConstraint> pin(const Strong<UIView>& first, NSLayoutAttribute firstAttribute,
                               const Strong<UIView>& second, NSLayoutAttribute secondAttribute,
                               CGFloat constant = 0) {
  return NSLayoutConstraint::constraintWithItem(first, firstAttribute, NSLayoutRelationEqual,
                                                second, secondAttribute, 1, constant);
}

// Each case starts with the shared panel open at kPanelFrame, on the phone idiom, next to a
// sibling in a plain screen. The panel is made in code and so has no contents, which leaves frames
// and constraints as the things to watch.
class KTMoreAppsViewSlide : public testing::Test {
 protected:
  void SetUp() override {
    registerAppClasses();
    NSRunLoop::mainRunLoop().reset();
    // The clock goes in after the reset and before the panel is used, so that the slides are timed
    // by clock->advance and not by real time.
    NSRunLoop::mainRunLoop().setClock(clock);
    UIDevice::currentDevice()->setUserInterfaceIdiom(UIUserInterfaceIdiomPhone);
    // This is the one panel of the process. The init call that follows puts it back at the open
    // frame, wherever it was before.
    panel = KTMoreAppsView::alloc();
    panel->initWithFrame(kPanelFrame);
    screen->addSubview(panel);
    screen->addSubview(sibling);
  }
  void TearDown() override {
    // Animations, run loop and idiom are shared by the whole process, so they are cleared here to
    // keep one case from leaking into the next.
    UIViewAnimation::reset();
    NSRunLoop::mainRunLoop().reset();
    UIDevice::currentDevice()->resetIdiom();
  }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(10);
  Strong<UIView> screen = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 320, 568));
  Strong<UIView> sibling = alloc<UIView>()->initWithFrame(CGRectMake(0, 300, 50, 50));
  Strong<KTMoreAppsView> panel;
};

// The constraints that a case puts into the screen's list, and the index of the one that the
// collapse must move (-1: none).
struct SearchCase {
  const char* name;
  // A function and not a finished list, because the parameters are created before the fixture has
  // made the views that the constraints join.
  std::function<std::vector<Strong<NSLayoutConstraint>>(
      const Strong<UIView>& panel, const Strong<UIView>& screen, const Strong<UIView>& sibling)>
      constraints;
  int moved;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const SearchCase& c, std::ostream* out) {
  *out << c.name;
}

class LeadingConstraintSearch : public KTMoreAppsViewSlide,
                                public testing::WithParamInterface<SearchCase> {};

// Adds the constraints in list order, collapses the panel, then compares each constant with the
// value it had before. The frame must end at -90 in the cases without a match too.
TEST_P(LeadingConstraintSearch, MovesOnlyTheFirstMatchAndAlwaysSlidesTheFrame) {
  auto list = GetParam().constraints(panel, screen, sibling);
  std::vector<CGFloat> before;
  for (const auto& constraint : list) {
    screen->addConstraint(constraint);
    // Recorded before hide(), which overwrites the constant of the match.
    before.push_back(constraint->constant());
  }

  panel->hide();

  for (std::size_t i = 0; i < list.size(); ++i) {
    // With moved at -1 no index is equal to it, so each constant is expected unchanged. With 7,
    // the eighth becomes -90 and the seven before it keep theirs.
    CGFloat expected = int(i) == GetParam().moved ? -90.0f : before[i];
    EXPECT_EQ(list[i]->constant(), expected) << "constraint " << i;
  }
  // The frame takes its final value inside hide(), while the presentation frame follows the clock
  // and arrives after 0.8 s.
  EXPECT_EQ(panel->frame(), CGRectMake(-90, 100, 139, 90));
  clock->advance(0.8);
  EXPECT_EQ(panel->presentationFrame(), CGRectMake(-90, 100, 139, 90));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, LeadingConstraintSearch,
    testing::Values(
        SearchCase{"TheOnlyMatch",
                   [](auto& p, auto& s, auto&) {
                     return std::vector{
                         pin(p, NSLayoutAttributeLeading, s, NSLayoutAttributeLeading)};
                   },
                   0},
        SearchCase{"FirstOfTwoMatches",
                   [](auto& p, auto& s, auto&) {
                     // Both constraints fit, and list order decides: the constant 3 becomes -90
                     // and the 4 stays.
                     return std::vector{
                         pin(p, NSLayoutAttributeLeading, s, NSLayoutAttributeLeading, 3),
                         pin(p, NSLayoutAttributeLeading, s, NSLayoutAttributeLeading, 4)};
                   },
                   0},
        SearchCase{"MatchAfterNearMisses",
                   [](auto& p, auto& s, auto& o) {
                     // The seven entries before the match each fail on an item, an attribute or
                     // the order of the items. A search that left out one of these comparisons
                     // would stop too early and move the wrong constant.
                     return std::vector{
                         pin(p, NSLayoutAttributeTop, s, NSLayoutAttributeTop, 100),
                         pin(s, NSLayoutAttributeLeading, p, NSLayoutAttributeLeading, 1),
                         pin(p, NSLayoutAttributeLeading, s, NSLayoutAttributeLeadingMargin, 2),
                         pin(p, NSLayoutAttributeLeft, s, NSLayoutAttributeLeft, 3),
                         pin(p, NSLayoutAttributeLeading, s, NSLayoutAttributeLeft, 4),
                         pin(p, NSLayoutAttributeLeading, o, NSLayoutAttributeLeading, 5),
                         pin(o, NSLayoutAttributeLeading, s, NSLayoutAttributeLeading, 6),
                         pin(p, NSLayoutAttributeLeading, s, NSLayoutAttributeLeading, 7)};
                   },
                   7},
        SearchCase{"RelationMultiplierAndPriorityDoNotMatter",
                   [](auto& p, auto& s, auto&) {
                     // An inequality with multiplier 2, constant 9 and a low priority is still
                     // taken, so the search goes by items and attributes alone.
                     auto c = NSLayoutConstraint::constraintWithItem(
                         p, NSLayoutAttributeLeading, NSLayoutRelationGreaterThanOrEqual, s,
                         NSLayoutAttributeLeading, 2, 9);
                     c->setPriority(250);
                     return std::vector{c};
                   },
                   0},
        SearchCase{"Swapped",
                   [](auto& p, auto& s, auto&) {
                     // With constant 0 this states the same equation as the plain match, yet it is
                     // not found: the panel has to be the first item.
                     return std::vector{
                         pin(s, NSLayoutAttributeLeading, p, NSLayoutAttributeLeading)};
                   },
                   -1},
        SearchCase{"ToTheMargin",
                   [](auto& p, auto& s, auto&) {
                     return std::vector{
                         pin(p, NSLayoutAttributeLeading, s, NSLayoutAttributeLeadingMargin)};
                   },
                   -1},
        SearchCase{"LeftEdges",
                   [](auto& p, auto& s, auto&) {
                     // Left and leading are the same edge in a left-to-right layout, but the
                     // search compares the attributes themselves.
                     return std::vector{pin(p, NSLayoutAttributeLeft, s, NSLayoutAttributeLeft)};
                   },
                   -1},
        SearchCase{"None",
                   [](auto&, auto&, auto&) { return std::vector<Strong<NSLayoutConstraint>>{}; },
                   -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The constraint would match, but it sits in the panel's own list. The search looks in the
// superview's list, so the constant stays 0 while the frame slides as usual.
TEST_F(KTMoreAppsViewSlide, AMatchHeldByAnotherViewIsNotFound) {
  auto held = pin(panel, NSLayoutAttributeLeading, screen, NSLayoutAttributeLeading, 0);
  panel->addConstraint(held);
  panel->hide();
  EXPECT_EQ(held->constant(), 0);
  EXPECT_EQ(panel->frame().x(), -90);
}

// With no superview there is no list to search. Both directions must cope with that and still move
// the frame and set the flag.
TEST_F(KTMoreAppsViewSlide, WithoutASuperviewOnlyTheFrameSlides) {
  panel->removeFromSuperview();
  panel->hide();
  EXPECT_TRUE(panel->hidden());
  EXPECT_EQ(panel->frame(), CGRectMake(-90, 100, 139, 90));
  panel->show();
  EXPECT_EQ(panel->frame(), kPanelFrame);
}

struct IdiomOffset {
  int32_t idiom;
  CGFloat offset;
};

void PrintTo(const IdiomOffset& c, std::ostream* out) {
  *out << "idiom " << c.idiom;
}

class CollapseOffset : public KTMoreAppsViewSlide,
                       public testing::WithParamInterface<IdiomOffset> {};

// The idiom is changed after SetUp and before hide(), so the offset has to be chosen at the time
// of the collapse.
TEST_P(CollapseOffset, IsChosenByThePadTestAndOpeningReturnsToZero) {
  UIDevice::currentDevice()->setUserInterfaceIdiom(GetParam().idiom);
  auto constraint = pin(panel, NSLayoutAttributeLeading, screen, NSLayoutAttributeLeading);
  screen->addConstraint(constraint);

  panel->hide();
  EXPECT_EQ(constraint->constant(), GetParam().offset);
  EXPECT_EQ(panel->frame(), CGRectMake(GetParam().offset, 100, 139, 90));
  // The slide takes 0.8 s and the layout pass keeps it going.
  clock->advance(0.4);
  // The constant and the frame already agree on the new position, so a layout pass in mid-slide
  // must neither move the frame nor restart or cut off the animation.
  screen->layoutIfNeeded();
  EXPECT_EQ(panel->frame().x(), GetParam().offset);
  // 0.4 s is half of the 0.8 s, so the panel is shown at -45 on the way to -90, or at -90 on the
  // way to -180.
  EXPECT_NEAR(panel->presentationFrame().x(), GetParam().offset / 2, 0.01f);
  clock->advance(0.4);
  EXPECT_EQ(panel->presentationFrame().x(), GetParam().offset);

  panel->show();
  EXPECT_FALSE(panel->hidden());
  EXPECT_EQ(constraint->constant(), 0);
  EXPECT_EQ(panel->frame(), kPanelFrame);
  clock->advance(0.8);
  EXPECT_EQ(panel->presentationFrame(), kPanelFrame);
}

// Idiom 1 alone gives -180. The values 2 and -1 are there to show that anything else gets -90, not
// just the phone's 0.
INSTANTIATE_TEST_SUITE_P(Idioms, CollapseOffset,
                         testing::Values(IdiomOffset{0, -90}, IdiomOffset{1, -180},
                                         IdiomOffset{2, -90}, IdiomOffset{-1, -90}),
                         [](const auto& info) {
                           // Test names may not contain a minus sign, so -1 becomes "IdiomMinus1".
                           int32_t idiom = info.param.idiom;
                           return idiom < 0 ? "IdiomMinus" + std::to_string(-idiom)
                                            : "Idiom" + std::to_string(idiom);
                         });

TEST_F(KTMoreAppsViewSlide, HideTwiceRunsEveryStepAgainWithTheSameValues) {
  auto constraint = pin(panel, NSLayoutAttributeLeading, screen, NSLayoutAttributeLeading);
  screen->addConstraint(constraint);
  panel->hide();
  clock->advance(1);
  // Changes the constant but not the frame. The second hide() must write -90 again, which fails if
  // it returns early because the panel is already collapsed.
  constraint->setConstant(12);  // moved by someone else meanwhile
  panel->hide();
  EXPECT_TRUE(panel->hidden());
  EXPECT_EQ(constraint->constant(), -90);
  EXPECT_EQ(panel->frame(), CGRectMake(-90, 100, 139, 90));
  // The frame was at -90 before the second call, so its animation runs from -90 to -90 and the
  // halfway point shows no movement.
  clock->advance(0.4);  // nothing left to cover
  EXPECT_EQ(panel->presentationFrame().x(), -90);
}

// Opening sets the leading edge to 0 and does not restore an earlier place: x goes from 40 to 0,
// while y stays at 120. A second show() changes nothing more.
TEST_F(KTMoreAppsViewSlide, ShowWhenOpenPutsTheLeadingEdgeAtZeroWhereverItWas) {
  panel->setFrame(CGRectMake(40, 120, 139, 90));
  auto constraint = pin(panel, NSLayoutAttributeLeading, screen, NSLayoutAttributeLeading, 40);
  screen->addConstraint(constraint);
  panel->show();
  EXPECT_FALSE(panel->hidden());
  EXPECT_EQ(constraint->constant(), 0);
  EXPECT_EQ(panel->frame(), CGRectMake(0, 120, 139, 90));
  panel->show();
  EXPECT_EQ(panel->frame(), CGRectMake(0, 120, 139, 90));
}

}  // namespace

namespace {

// show() is called first, while the request is pending, and must leave it pending. hide() then has
// something to clear, which shows that it ran the update before returning.
TEST_F(KTMoreAppsViewSlide, OnlyTheCollapseEndsByUpdatingTheConstraints) {
  panel->setNeedsUpdateConstraints();
  panel->show();
  EXPECT_TRUE(panel->needsUpdateConstraints());
  panel->hide();
  EXPECT_FALSE(panel->needsUpdateConstraints());
}

}  // namespace
