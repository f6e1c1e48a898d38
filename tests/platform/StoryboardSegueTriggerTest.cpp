// A segue fired by the control event that the interface description names: a new destination,
// then the segue, then the source's prepareForSegue:sender:, then perform.
#include "platform/ui/StoryboardSegueTrigger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/PlatformClasses.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIStoryboardSegue.h"

namespace {

// One log for the whole process, since the storyboard creates the controllers and the segue and
// the test has no chance to hand them a log of its own. SetUp clears it.
std::vector<std::string>& events() {
  static std::vector<std::string> log;
  return log;
}

// What the last perform saw of its segue.
struct PerformedSegue {
  std::string identifier;
  // Weak, because the record is static and outlives each test; strong references would keep the
  // screens of a finished test alive.
  Weak<UIViewController> source;
  Weak<UIViewController> destination;
};
// Not cleared between tests: it keeps the values of the latest perform until another one replaces
// them.
PerformedSegue& performed() {
  static PerformedSegue last;
  return last;
}

class OrderSourceController : public UIViewController {
  NS_DECLARE_CLASS(OrderSourceController)

 public:
  void prepareForSegue(const Strong<UIStoryboardSegue>& segue, const id& sender) override {
    events().push_back("prepare");
    // Weak: the segue holds this screen, so keeping it would make a cycle.
    lastSegue = segue;
    lastSender = sender;
  }
  Weak<UIStoryboardSegue> lastSegue;
  // Also weak, so remembering the sender does not prolong the control's life.
  Weak<NSObject> lastSender;
};

class OrderDestinationController : public UIViewController {
  NS_DECLARE_CLASS(OrderDestinationController)

 public:
  id initWithCoder(NSCoder& coder) override {
    // Logged before the base class decodes anything, so the entry marks the moment the destination
    // starts to be built.
    events().push_back("destination");
    return UIViewController::initWithCoder(coder);
  }
};

class OrderSegue : public UIStoryboardSegue {
  NS_DECLARE_CLASS(OrderSegue)

 public:
  void perform() override {
    events().push_back("perform");
    // Copied out now because the segue is gone by the time the test looks; the identifier is kept
    // by value and the two screens by weak reference.
    performed() = {identifier(), sourceViewController(), destinationViewController()};
    // Without a navigation controller the perform is still logged and recorded, but nothing is
    // pushed.
    if (auto navigation = sourceViewController()->navigationController()) {
      // Not animated, so the test can read the new top controller right after the event.
      navigation->pushViewController(destinationViewController(), false);
    }
  }
};

NS_DEFINE_CLASS(OrderSourceController, UIViewController, {})
NS_DEFINE_CLASS(OrderDestinationController, UIViewController, {})
NS_DEFINE_CLASS(OrderSegue, UIStoryboardSegue, {
  cls.alloc = []() -> id {
    // The replaced alloc logs the creation of the segue itself, which lets the test place it
    // between the destination and prepareForSegue.
    events().push_back("segue");
    return std::make_shared<OrderSegue>();
  };
})

constexpr const char* kStoryboard = R"(<storyboard initialViewController="navigation">
  <navigationController id="navigation" rootViewController="source"/>
  <viewController id="source" customClass="OrderSourceController">
    <view id="sourceView" frame="0 0 320 568">
      <button id="go" frame="10 10 100 40" title="Go"/>
      <button id="other" frame="10 60 100 40" title="Other"/>
    </view>
    <connections>
      <segue destination="destination" customClass="OrderSegue" source="go" event="touchUpInside"
             identifier="next"/>
    </connections>
  </viewController>
  <viewController id="destination" customClass="OrderDestinationController">
    <view id="destinationView" frame="0 0 320 568"/>
  </viewController>
</storyboard>)";

// Loads the storyboard afresh for every test and finds the source screen and its Go button, the
// control that the segue listens to.
class StoryboardSegueTriggerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerPlatformClasses();
    // The storyboard names its custom classes as text, so they have to be in the registry before
    // it is instantiated.
    for (ClassDescriptor* cls :
         {&OrderSourceController::descriptor(), &OrderDestinationController::descriptor(),
          &OrderSegue::descriptor()}) {
      ClassRegistry::shared().add(*cls);
    }
    // Cleared before the storyboard is loaded, so a destination or segue built too early, during
    // loading, would show up in the log.
    events().clear();
    storyboard_ = UIStoryboard::storyboardWithText("Order.storyboard", kStoryboard);
    navigation_ = std::dynamic_pointer_cast<UINavigationController>(
        storyboard_->instantiateInitialViewController());
    navigation_->view();
    // The cast gives null if the top screen was not built as the custom class; the assertion that
    // opens each test catches that.
    source_ = std::dynamic_pointer_cast<OrderSourceController>(navigation_->topViewController());
    go_ = std::dynamic_pointer_cast<UIButton>(findButton(source_->view(), "Go"));
  }

  // Looks at the direct children of root only, and gives null when no button has the title.
  static Strong<UIView> findButton(const Strong<UIView>& root, const std::string& title) {
    for (const auto& child : root->subviews()) {
      auto button = std::dynamic_pointer_cast<UIButton>(child);
      if (button && button->title() == title) return button;
    }
    return nullptr;
  }

  Strong<UIStoryboard> storyboard_;
  Strong<UINavigationController> navigation_;
  Strong<OrderSourceController> source_;
  Strong<UIButton> go_;
};

TEST_F(StoryboardSegueTriggerTest, MakesDestinationThenSegueThenPreparesThenPerforms) {
  ASSERT_TRUE(source_ && go_);
  go_->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_EQ(events(), (std::vector<std::string>{"destination", "segue", "prepare", "perform"}));

  EXPECT_TRUE(source_->lastSegue.expired()) << "the segue is dropped once it has performed";
  // The button is still held by the fixture, so the weak sender can be locked and compared.
  EXPECT_EQ(source_->lastSender.lock(), go_) << "the control is the sender";
  auto first =
      std::dynamic_pointer_cast<OrderDestinationController>(navigation_->topViewController());
  ASSERT_TRUE(first) << "perform pushed the new destination";
  // The identifier comes from the segue element in the storyboard text.
  EXPECT_EQ(performed().identifier, "next");
  EXPECT_EQ(performed().source.lock(), source_);
  EXPECT_EQ(performed().destination.lock(), first);

  // Every firing makes a new destination.
  navigation_->popViewControllerAnimated(false);
  go_->sendActionsForControlEvents(UIControlEventTouchUpInside);
  auto second = navigation_->topViewController();
  // The first destination is still held by this test, so its address cannot be reused and the
  // comparison really tells two objects apart.
  EXPECT_TRUE(second && second != first);
  EXPECT_EQ(performed().destination.lock(), second);
}

TEST_F(StoryboardSegueTriggerTest, FiresOnlyOnTheNamedEventOfTheNamedControl) {
  ASSERT_TRUE(source_ && go_);
  // Three other events in one mask, sent to the right button; none of them is the one the segue
  // names.
  go_->sendActionsForControlEvents(UIControlEventTouchDown | UIControlEventTouchUpOutside |
                                   UIControlEventTouchCancel);
  // The right event, but from a button that is not the segue's source.
  std::dynamic_pointer_cast<UIButton>(findButton(source_->view(), "Other"))
      ->sendActionsForControlEvents(UIControlEventTouchUpInside);
  EXPECT_TRUE(events().empty());
  // Only the source is on the stack, so nothing was pushed.
  EXPECT_EQ(navigation_->viewControllers().size(), 1u);
}

}  // namespace
