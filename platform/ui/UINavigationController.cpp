/*
 * Keeps a stack of view controllers and places the top one's view inside its own container view.
 * Pushes and pops change the stack and the parent link first, then call showTop() only if the
 * container is loaded; otherwise loadView() shows whatever is on top by then.
 */
#include "platform/ui/UINavigationController.h"

#include "platform/ui/NSCoder.h"
#include "platform/ui/UIScreen.h"

NS_DEFINE_CLASS(UINavigationController, UIViewController, {})

Strong<UINavigationController> UINavigationController::initWithRootViewController(
    const Strong<UIViewController>& root) {
  UIViewController::init();
  if (root) pushViewController(root, false);
  return selfAs<UINavigationController>();
}

id UINavigationController::initWithCoder(NSCoder& coder) {
  UIViewController::initWithCoder(coder);
  if (auto root = coder.decodeRootViewController()) {
    // The root goes straight onto the stack, so unlike pushViewController() this does not ask for
    // its view.
    stack_.push_back(root);
    root->setParentNavigationController(selfAs<UINavigationController>());
  }
  return shared_from_this();
}

void UINavigationController::pushViewController(const Strong<UIViewController>& controller, bool) {
  if (!controller) return;
  stack_.push_back(controller);
  controller->setParentNavigationController(selfAs<UINavigationController>());
  controller->view();  // the pushed screen's viewDidLoad has run when the push returns
  if (isViewLoaded()) showTop();
}

Strong<UIViewController> UINavigationController::popViewControllerAnimated(bool) {
  if (stack_.size() <= 1) return nullptr;
  // The local reference keeps the controller alive once the stack lets go of it, until the caller
  // receives it.
  auto popped = stack_.back();
  stack_.pop_back();
  popped->setParentNavigationController(nullptr);
  if (isViewLoaded()) showTop();
  return popped;
}

Strong<UIViewController> UINavigationController::topViewController() const {
  return stack_.empty() ? nullptr : stack_.back();
}

void UINavigationController::loadView() {
  setView(alloc<UIView>()->initWithFrame(UIScreen::mainScreenBounds()));
  // showTop() takes the container from view(), so the view has to be set before this call.
  showTop();
}

Strong<UINavigationController> UINavigationController::navigationController() const {
  return UIViewController::navigationController();
}

void UINavigationController::showTop() {
  // The reference is weak: if the previous view is already gone, there is nothing to remove.
  if (auto old = shownView_.lock()) old->removeFromSuperview();
  auto top = topViewController();
  if (!top) return;
  auto container = view();
  auto topView = top->view();
  topView->setFrame(container->bounds());
  container->addSubview(topView);
  shownView_ = topView;
}
