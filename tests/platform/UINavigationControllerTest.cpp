// Push and pop without animation act at once; a screen in no stack has no navigation controller.
#include "platform/ui/UINavigationController.h"

#include <gtest/gtest.h>

namespace {

// Counts the calls of viewDidLoad, to show that a view is loaded once and not again when it is
// uncovered.
class LoadCountingController : public UIViewController {
  NS_DECLARE_CLASS(LoadCountingController)

 public:
  void viewDidLoad() override { ++loads; }
  int loads = 0;
};

NS_DEFINE_CLASS(LoadCountingController, UIViewController, {})

Strong<LoadCountingController> makeScreen() {
  // The pointer from alloc is kept and returned, so callers get the LoadCountingController type
  // and can read loads.
  auto screen = alloc<LoadCountingController>();
  screen->init();
  return screen;
}

}  // namespace

TEST(UINavigationController, PushLoadsAndShowsTheScreenAtOnceAndPopUncoversThePrevious) {
  auto root = makeScreen();
  auto navigation = alloc<UINavigationController>()->initWithRootViewController(root);
  auto container = navigation->view();
  auto pushed = makeScreen();
  // Watches the screen without owning it, so the end of the test can tell whether the stack let
  // go.
  Weak<LoadCountingController> weakPushed = pushed;

  navigation->pushViewController(pushed, false);
  EXPECT_EQ(pushed->loads, 1) << "viewDidLoad has run when the push returns";
  EXPECT_EQ(navigation->topViewController(), pushed);
  EXPECT_EQ(pushed->navigationController(), navigation);
  EXPECT_EQ(pushed->view()->superview(), container);
  // The covered screen's view is taken out of the container, not just hidden beneath the new one.
  EXPECT_EQ(root->view()->superview(), nullptr);
  EXPECT_EQ(pushed->view()->frame(), container->bounds());

  // The returned pointer is gone by the end of this line, which leaves the local variable as the
  // last owner.
  EXPECT_EQ(navigation->popViewControllerAnimated(false), pushed);
  EXPECT_EQ(navigation->topViewController(), root);
  EXPECT_EQ(root->view()->superview(), container);
  EXPECT_EQ(pushed->view()->superview(), nullptr);
  EXPECT_EQ(pushed->navigationController(), nullptr) << "a screen in no stack has none";
  pushed.reset();
  EXPECT_TRUE(weakPushed.expired()) << "the stack owned it; nothing else does";

  EXPECT_EQ(navigation->popViewControllerAnimated(false), nullptr) << "the root stays";
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_EQ(root->loads, 1);
}

// A navigation controller is in no stack itself and has none either. Pushing null leaves the stack
// at its one root.
TEST(UINavigationController, AScreenOutsideAnyStackAnswersNoNavigationController) {
  auto screen = makeScreen();
  EXPECT_EQ(screen->navigationController(), nullptr);
  auto navigation = alloc<UINavigationController>()->initWithRootViewController(makeScreen());
  EXPECT_EQ(navigation->navigationController(), nullptr);
  navigation->pushViewController(nullptr, false);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}
