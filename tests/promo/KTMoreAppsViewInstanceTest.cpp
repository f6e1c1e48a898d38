// The panel's one instance and its own hidden flag. Class-level state lives for the process,
// so each case relies on running in a process of its own (ctest runs them so).
#include <gtest/gtest.h>

#include "app/AppClasses.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NSNumber.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIViewController.h"
#include "promo/KTMoreAppsView.h"

namespace {

// The description holds the panel once, by its class name, with a label inside it and an opaque
// red background. Both extras are there to be checked after decoding: the label for its place
// among the subviews, the red for being replaced.
constexpr const char* kScreenWithPanel = R"(<?xml version="1.0" encoding="UTF-8"?>
<storyboard initialViewController="main">
  <viewController id="main">
    <view id="mainView" frame="0 0 320 568">
      <view id="panel" customClass="KTMoreAppsView" frame="0 100 139 90" backgroundColor="#ff0000">
        <label id="note" frame="0 0 50 20" text="beneath"/>
      </view>
    </view>
  </viewController>
</storyboard>
)";

// Hands back the screen's root view alone. The storyboard and the view controller are locals that
// are let go on return, so a caller can rely on the view tree but not on its controller.
Strong<UIView> decodeScreenWithPanel() {
  auto storyboard = UIStoryboard::storyboardWithText("Panel.storyboard", kScreenWithPanel);
  auto screen = storyboard->instantiateInitialViewController();
  return screen->view();
}

// The classes must be registered before a case asks for one by name, from the registry or a
// storyboard. The run loop is emptied afterwards because decoding or sliding the panel may leave
// work on it.
class KTMoreAppsViewInstance : public testing::Test {
 protected:
  void SetUp() override { registerAppClasses(); }
  void TearDown() override { NSRunLoop::mainRunLoop().reset(); }
};

TEST_F(KTMoreAppsViewInstance, EveryAllocationAndSharedInstanceGiveTheOnePanel) {
  auto first = alloc<KTMoreAppsView>();
  auto second = KTMoreAppsView::alloc();
  // Allocation by name has to end at the same object as the two typed forms above.
  auto byName = ClassRegistry::shared().classNamed("KTMoreAppsView")->alloc();
  auto shared = KTMoreAppsView::sharedInstance();
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first, byName);
  EXPECT_EQ(first, shared);

  // The callers' references are their own: giving them up leaves the panel to the class.
  Weak<KTMoreAppsView> panel = first;
  // Once these four references are gone, the weak pointer can stay alive only through an owner
  // outside this test.
  first.reset();
  second.reset();
  byName.reset();
  shared.reset();
  ASSERT_FALSE(panel.expired());
  EXPECT_EQ(KTMoreAppsView::sharedInstance(), panel.lock());
}

TEST_F(KTMoreAppsViewInstance, InitReachesThePanelExactlyTwiceBeforeDecoding) {
  // The 0 holds only if nothing in the process has touched the class before, and it shows that
  // reading the counter does not itself initialise the class.
  EXPECT_EQ(KTMoreAppsView::initWithFrameCallsForTesting(), 0);  // not yet initialised
  auto panel = KTMoreAppsView::sharedInstance();
  EXPECT_EQ(KTMoreAppsView::initWithFrameCallsForTesting(), 2);  // initialize, first sharedInstance
  EXPECT_EQ(KTMoreAppsView::sharedInstance(), panel);
  EXPECT_EQ(alloc<KTMoreAppsView>(), panel);
  EXPECT_EQ(KTMoreAppsView::initWithFrameCallsForTesting(), 2);

  // Decoding finds the panel that already exists and gives it the described frame. The count stays
  // at 2, so that frame does not arrive through initWithFrame.
  auto screen = decodeScreenWithPanel();
  EXPECT_EQ(KTMoreAppsView::initWithFrameCallsForTesting(), 2);
  ASSERT_EQ(screen->subviews().size(), 1u);
  EXPECT_EQ(screen->subviews()[0], panel);
  EXPECT_EQ(panel->frame(), CGRectMake(0, 100, 139, 90));
  // The described subview lies beneath the contents, and the background is made clear.
  ASSERT_EQ(panel->subviews().size(), 5u);
  // Index 0 is the described label and index 4 the image view, so the panel's own four views were
  // added after, and thus above, what the description put in.
  EXPECT_TRUE(std::dynamic_pointer_cast<UILabel>(panel->subviews()[0]));
  EXPECT_EQ(panel->subviews()[4], panel->moreAppsImageView());
  ASSERT_TRUE(panel->backgroundColor());
  EXPECT_EQ(panel->backgroundColor()->alpha(), 0);
}

// Class initialisation accounts for one init call and the first sharedInstance for the other. The
// count therefore goes 1, 1, then 2, and a late initialize neither raises it nor replaces the
// panel.
TEST_F(KTMoreAppsViewInstance, ClassInitialisationRunsOnceAlsoWhenSentByHand) {
  KTMoreAppsView::initialize();
  EXPECT_EQ(KTMoreAppsView::initWithFrameCallsForTesting(), 1);
  KTMoreAppsView::initialize();
  EXPECT_EQ(KTMoreAppsView::initWithFrameCallsForTesting(), 1);

  auto panel = KTMoreAppsView::sharedInstance();
  KTMoreAppsView::initialize();
  EXPECT_EQ(KTMoreAppsView::initWithFrameCallsForTesting(), 2);
  EXPECT_EQ(KTMoreAppsView::sharedInstance(), panel);
}

// hiddenAlloc goes round the single instance: two calls give two objects, and the shared panel
// remains the one that sharedInstance answers.
TEST_F(KTMoreAppsViewInstance, HiddenAllocMakesANewBarePanelEachTime) {
  auto shared = KTMoreAppsView::sharedInstance();
  auto first = KTMoreAppsView::hiddenAlloc();
  auto second = KTMoreAppsView::hiddenAlloc();
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second);
  EXPECT_NE(first, shared);
  EXPECT_EQ(KTMoreAppsView::sharedInstance(), shared);
  for (const auto& panel : {first, second}) {
    EXPECT_EQ(panel->frame(), CGRectZero);
    EXPECT_TRUE(panel->subviews().empty());
    EXPECT_FALSE(panel->hidden());
    // The four outlets are joined with "or", so one that is set is enough to fail the check.
    EXPECT_FALSE(panel->moreAppsImageView() || panel->btnHide() || panel->btnShow() ||
                 panel->btnLaunchBrowser());
  }
}

TEST_F(KTMoreAppsViewInstance, APanelMadeInCodeIsTheSharedOneAndGetsNoContents) {
  auto panel = KTMoreAppsView::alloc()->initWithFrame(CGRectMake(0, 100, 139, 90));
  ASSERT_EQ(panel, KTMoreAppsView::sharedInstance());
  // The frame is read after sharedInstance was called, so this also checks that asking for the
  // shared panel does not overwrite the frame given in code.
  EXPECT_EQ(panel->frame(), CGRectMake(0, 100, 139, 90));
  EXPECT_TRUE(panel->subviews().empty());
  EXPECT_FALSE(panel->backgroundColor());
  EXPECT_EQ(NSRunLoop::mainRunLoop().timerCount(), 0u);  // no collapse scheduled
  auto shared = KTMoreAppsView::sharedInstance();
  EXPECT_FALSE(shared->moreAppsImageView() || shared->btnHide() || shared->btnShow() ||
               shared->btnLaunchBrowser());
}

// hidden() and isHidden() are two separate states: the first is the panel's own flag, the second
// belongs to the view. Hit testing passes over a view that is hidden in the second sense, so a hit
// on the panel proves that it still takes touches.
TEST_F(KTMoreAppsViewInstance, HiddenIsTheCollapsedFlagAndNeverHidesTheView) {
  auto panel = KTMoreAppsView::sharedInstance();
  panel->initWithFrame(CGRectMake(0, 100, 139, 90));
  auto screen = alloc<UIView>()->initWithFrame(CGRectMake(0, 0, 320, 568));
  screen->addSubview(panel);

  panel->setHidden(true);
  EXPECT_TRUE(panel->hidden());
  EXPECT_FALSE(panel->isHidden());
  // The point lies inside the panel's frame, which spans 0 to 139 across and 100 to 190 down. The
  // panel made in code has no subviews, so the hit is the panel itself.
  EXPECT_EQ(screen->hitTest({20, 140}), panel);

  // Writing by key must reach the same flag as the setter. The flag is true at this point, so
  // writing false first and then true makes both writes visible.
  panel->setValueForKey(NSNumber::numberWithBool(false), "hidden");
  EXPECT_FALSE(panel->hidden());
  panel->setValueForKey(NSNumber::numberWithBool(true), "hidden");
  EXPECT_TRUE(panel->hidden());
  EXPECT_FALSE(panel->isHidden());
  EXPECT_EQ(screen->hitTest({20, 140}), panel);
}

TEST_F(KTMoreAppsViewInstance, StrongPropertiesHoldWhatTheyAreGivenAlsoWhenItIsTheSame) {
  auto panel = KTMoreAppsView::sharedInstance();
  Weak<UIButton> button;
  {
    auto made = std::dynamic_pointer_cast<UIButton>(alloc<UIButton>()->initWithFrame(CGRectZero));
    button = made;
    panel->setBtnHide(made);
  }
  // The local reference ended with the block, which leaves the button to the panel. Storing the
  // value it already has must not release it on the way.
  panel->setBtnHide(panel->btnHide());
  ASSERT_FALSE(button.expired());
  EXPECT_EQ(panel->btnHide(), button.lock());
  panel->setBtnHide(nullptr);
  // Clearing the property frees the button, which shows that the panel was its last owner.
  EXPECT_TRUE(button.expired());
}

}  // namespace
