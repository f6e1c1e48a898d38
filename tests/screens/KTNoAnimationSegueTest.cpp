// The segue without animation: it pushes the destination onto the source's stack at once.
#include "screens/KTNoAnimationSegue.h"

#include <gtest/gtest.h>

#include "app/AppClasses.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIStoryboard.h"
#include "screens/KTRecordingViewController.h"

namespace {

// The destination starts a repeating timer when its view loads. Each case therefore gets an empty
// run loop with a manual clock, and the loop is emptied again afterwards.
class NoAnimationSegueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAppClasses();
    NSRunLoop::mainRunLoop().reset();
    NSRunLoop::mainRunLoop().setClock(std::make_shared<ManualClock>());
  }
  void TearDown() override { NSRunLoop::mainRunLoop().reset(); }

  // The callers use the result as a temporary, so the segue and its references to both screens are
  // gone once the perform() statement ends.
  static Strong<KTNoAnimationSegue> segueFrom(const Strong<UIViewController>& source,
                                              const Strong<UIViewController>& destination) {
    auto segue = alloc<KTNoAnimationSegue>();
    segue->initWithIdentifier("any", source, destination);
    return segue;
  }
  // Made without a storyboard, so it has neither label nor bar. Its view stays unloaded until
  // something asks for it.
  static Strong<KTRecordingViewController> listeningScreen() {
    auto screen = alloc<KTRecordingViewController>();
    screen->init();
    return screen;
  }
};

TEST_F(NoAnimationSegueTest, PushesTheDestinationOntoTheSourceStackAtOnce) {
  auto source = alloc<UIViewController>();
  source->init();
  auto navigation = alloc<UINavigationController>()->initWithRootViewController(source);
  // Loads the stack's own view first, so that the pushed screen's view has a superview to go into
  // during perform().
  navigation->view();
  auto destination = listeningScreen();

  segueFrom(source, destination)->perform();
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_EQ(navigation->topViewController(), destination);
  EXPECT_EQ(destination->navigationController(), navigation);
  EXPECT_TRUE(destination->isViewLoaded());
  ASSERT_TRUE(destination->progressTimerForTesting()) << "its viewDidLoad ran in the push";
  EXPECT_EQ(destination->view()->superview(), navigation->view()) << "shown without a transition";
}

// The source has no navigation controller, so there is nothing to push onto and the destination's
// view is not loaded.
TEST_F(NoAnimationSegueTest, ASourceInNoStackShowsNothing) {
  auto source = alloc<UIViewController>();
  source->init();
  auto destination = listeningScreen();
  Weak<KTRecordingViewController> weak = destination;

  segueFrom(source, destination)->perform();
  EXPECT_FALSE(destination->isViewLoaded());
  EXPECT_FALSE(destination->progressTimerForTesting());
  EXPECT_EQ(NSRunLoop::mainRunLoop().timerCount(), 0u);
  // A running timer would keep the screen alive. As none was started and the segue is gone, this
  // is the last reference.
  destination.reset();
  EXPECT_TRUE(weak.expired()) << "dropped together with the segue";
}

}  // namespace
