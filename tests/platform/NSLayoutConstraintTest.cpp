/*
 * Checks that constraints move views only at a layout pass, that a container lists them in the
 * order they were added, and that enumerating them stops on request and raises when the list
 * changes meanwhile. The fixture's tests share one panel pinned in a container, while the
 * enumeration tests build their own. There the constant serves as an identity: constraint i has
 * constant i, so the constants seen show the order of the walk.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/foundation/NSException.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIView.h"

namespace {

Strong<UIView> makeView(CGRect frame) {
  return alloc<UIView>()->initWithFrame(frame);
}

// States first.leading = 1 * second.leading + constant, so with the container second the constant
// is the panel's x.
Strong<NSLayoutConstraint> leading(const Strong<UIView>& first, const Strong<UIView>& second,
                                   CGFloat constant) {
  return NSLayoutConstraint::constraintWithItem(first, NSLayoutAttributeLeading,
                                                NSLayoutRelationEqual, second,
                                                NSLayoutAttributeLeading, 1, constant);
}

class LeadingConstraint : public testing::Test {
 protected:
  void SetUp() override {
    container->addSubview(panel);
    container->addConstraint(constraint);
  }
  // The order of these members matters: the constraint is built from both views, so they have to
  // be initialised before it.
  Strong<UIView> container = makeView(CGRectMake(0, 0, 320, 568));
  // Starts at x 40 while the constraint asks for 0, so a test can tell whether a pass has run.
  Strong<UIView> panel = makeView(CGRectMake(40, 100, 139, 90));
  Strong<NSLayoutConstraint> constraint = leading(panel, container, 0);
};

TEST_F(LeadingConstraint, PinsTheSubviewAtTheNextLayoutPassAndFollowsItsConstant) {
  EXPECT_EQ(panel->frame().x(), 40);  // nothing moves before the pass
  container->layoutIfNeeded();
  EXPECT_EQ(panel->frame(), CGRectMake(0, 100, 139, 90));

  // A new constant moves nothing by itself: x stays 0 until the next pass and then becomes -90,
  // with y and the size unchanged.
  constraint->setConstant(-90);
  EXPECT_EQ(panel->frame().x(), 0);
  container->layoutIfNeeded();
  EXPECT_EQ(panel->frame(), CGRectMake(-90, 100, 139, 90));
}

TEST_F(LeadingConstraint, WithTheContainerFirstMovesTheSubviewNotTheContainer) {
  // The fixture's constraint asks for x 0 and would contradict the one under test.
  container->removeConstraint(constraint);
  // Reads container.leading = panel.leading + 25. The container's edge counts as 0 for its
  // subviews, so the panel has to go to 0 - 25 = -25.
  container->addConstraint(leading(container, panel, 25));
  container->layoutIfNeeded();
  EXPECT_EQ(container->frame(), CGRectMake(0, 0, 320, 568));
  EXPECT_EQ(panel->frame().x(), -25);
}

TEST_F(LeadingConstraint, KeepsTheOrderInWhichConstraintsWereAdded) {
  auto second = leading(panel, container, 5);
  auto third = leading(panel, container, 7);
  container->addConstraint(second);
  container->addConstraint(third);
  EXPECT_EQ(container->constraints(), (std::vector{constraint, second, third}));
  container->removeConstraint(second);
  EXPECT_EQ(container->constraints(), (std::vector{constraint, third}));
}

TEST(ConstraintEnumeration, WalksEveryConstraintInOrderAcrossBatchesAndStopsWhenAsked) {
  auto container = makeView(CGRectMake(0, 0, 320, 568));
  auto panel = makeView(CGRectMake(0, 0, 10, 10));
  container->addSubview(panel);
  for (int i = 0; i < 40; ++i) container->addConstraint(leading(panel, container, CGFloat(i)));

  std::vector<CGFloat> seen;
  container->enumerateConstraints().forEach([&](const Strong<NSLayoutConstraint>& c) {
    seen.push_back(c->constant());
    return true;
  });
  ASSERT_EQ(seen.size(), 40u);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(seen[i], CGFloat(i));

  int visited = 0;
  container->enumerateConstraints().forEach([&](const Strong<NSLayoutConstraint>& c) {
    ++visited;
    // Answering false ends the walk, but the entry that did so has been visited: constants 0 to 20
    // make 21 visits.
    return c->constant() != 20;
  });
  EXPECT_EQ(visited, 21);
}

struct MutationCase {
  const char* name;
  int count;     // constraints in the list
  int mutateAt;  // entry during which the list changes
  // True adds a new constraint at the end; false removes the one being visited.
  bool adds;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const MutationCase& c, std::ostream* out) {
  *out << c.name;
}

class ConstraintEnumerationMutation : public testing::TestWithParam<MutationCase> {};

TEST_P(ConstraintEnumerationMutation, RaisesAtTheNextEntry) {
  auto container = makeView(CGRectMake(0, 0, 320, 568));
  auto panel = makeView(CGRectMake(0, 0, 10, 10));
  container->addSubview(panel);
  for (int i = 0; i < GetParam().count; ++i) {
    container->addConstraint(leading(panel, container, CGFloat(i)));
  }
  int visited = 0;
  try {
    container->enumerateConstraints().forEach([&](const Strong<NSLayoutConstraint>& c) {
      // The comparison uses the count before the increment, which is the index of the current
      // entry from 0, so the list changes exactly once.
      if (visited++ == GetParam().mutateAt) {
        if (GetParam().adds) {
          container->addConstraint(leading(panel, container, 99));
        } else {
          container->removeConstraint(c);
        }
      }
      return true;
    });
    // Reached only when the walk ends without raising. The catch below takes NSException alone, so
    // another kind of exception fails the test too.
    FAIL() << "no exception";
  } catch (const NSException& error) {
    EXPECT_EQ(error.name(), "NSGenericException");
    EXPECT_NE(error.reason().find("was mutated while being enumerated"), std::string::npos);
  }
  // With mutateAt 15 the callback runs for entries 0 to 15, which is 16 visits. The callback that
  // makes the change still finishes, and entry 16 is never handed out.
  EXPECT_EQ(visited, GetParam().mutateAt + 1);
}

// The names fit batches of 16 entries: index 15 is the last of the first batch and index 30 lies
// in the second. Each case leaves entries after the changed one, so there is a next entry at which
// to raise.
INSTANTIATE_TEST_SUITE_P(Changes, ConstraintEnumerationMutation,
                         testing::Values(MutationCase{"AddInFirstBatch", 3, 0, true},
                                         MutationCase{"RemoveInFirstBatch", 3, 1, false},
                                         MutationCase{"AddAtBatchEnd", 20, 15, true},
                                         MutationCase{"RemoveInSecondBatch", 40, 30, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
