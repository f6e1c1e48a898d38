// A stack of screens that owns them and shows the top one. Pushes and pops without animation
// take effect at once.
#pragma once

#include <vector>

#include "platform/ui/UIViewController.h"

class UINavigationController : public UIViewController {
  NS_DECLARE_CLASS(UINavigationController)

 public:
  Strong<UINavigationController> initWithRootViewController(const Strong<UIViewController>& root);
  id initWithCoder(NSCoder& coder) override;

  void pushViewController(const Strong<UIViewController>& controller, bool animated);
  // The popped screen, or null when only the root is left.
  Strong<UIViewController> popViewControllerAnimated(bool animated);
  Strong<UIViewController> topViewController() const;
  const std::vector<Strong<UIViewController>>& viewControllers() const { return stack_; }

  void loadView() override;
  Strong<UINavigationController> navigationController() const override;

 private:
  void showTop();

  std::vector<Strong<UIViewController>> stack_;
  Weak<UIView> shownView_;
};
