/*
 * Forms the top of a view tree: gathers the redraw marks that climb to it into one rectangle,
 * shows the root controller's view at full size and passes touches on. A touch is hit-tested only
 * when it begins; the view found then also gets its moves and its end, wherever the finger goes.
 */
#include "platform/ui/UIWindow.h"

#include "platform/ui/UIColor.h"
#include "platform/ui/UIViewController.h"

NS_DEFINE_CLASS(UIWindow, UIView, {})

namespace {

bool isOpaque(const Strong<UIColor>& color) {
  return color && color->alpha() >= 1;
}

bool covers(const UIView& view, CGSize size) {
  CGRect frame = view.frame();
  return !view.isHidden() && view.alpha() >= 1 && frame.x() <= 0 && frame.y() <= 0 &&
         frame.maxX() >= size.width && frame.maxY() >= size.height;
}

// Front-most first, the way the eye sees them.
Strong<UIColor> frontMostCoveringColor(const UIView& view, CGSize size) {
  const auto& subviews = view.subviews();
  for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview) {
    if (!covers(**subview, size)) continue;
    // Subviews lie above their superview's background, so they are asked first; a covering view
    // without an opaque colour lets the search go on behind it.
    if (auto inner = frontMostCoveringColor(**subview, size)) return inner;
    if (isOpaque((*subview)->backgroundColor())) return (*subview)->backgroundColor();
  }
  return nullptr;
}

}  // namespace

Strong<UIColor> UIWindow::backdropColor() const {
  if (auto color = frontMostCoveringColor(*this, bounds().size)) return color;
  return backgroundColor();
}

void UIWindow::setRootViewController(const Strong<UIViewController>& controller) {
  if (rootViewController_) {
    // The isViewLoaded check avoids loading a view only to remove it.
    if (rootViewController_->isViewLoaded()) rootViewController_->view()->removeFromSuperview();
  }
  rootViewController_ = controller;
  if (controller) {
    auto view = controller->view();
    view->setFrame(bounds());
    addSubview(view);
  }
  setNeedsDisplayForWindow();
}

void UIWindow::makeKeyAndVisible() {
  key_ = true;
  setHidden(false);
  setNeedsDisplayForWindow();
}

CGRect UIWindow::takeDamage() {
  // Reading empties the damage, so the caller must draw what it takes.
  CGRect damage = damage_;
  damage_ = CGRectZero;
  return damage;
}

void UIWindow::setNeedsDisplayInWindowRect(const CGRect& rect) {
  if (isHidden()) return;
  // Keeps one enclosing rectangle: 10 by 10 marks at 0,0 and 90,90 become 100 by 100.
  damage_ = CGRectUnion(damage_, CGRectIntersection(rect, bounds()));
}

void UIWindow::sendTouch(const UITouch& touch) {
  if (touch.phase == UITouchPhase::began) {
    touchedView_ = hitTest(touch.locationInWindow);
    if (touchedView_) touchedView_->touchesBegan(touch);
    return;
  }
  auto view = touchedView_;
  if (!view) return;
  switch (touch.phase) {
    case UITouchPhase::moved:
      view->touchesMoved(touch);
      break;
    case UITouchPhase::ended:
      // Cleared before the handler runs, so the handler finds no touch in progress; the local
      // reference keeps the view alive during the call.
      touchedView_.reset();
      view->touchesEnded(touch);
      break;
    case UITouchPhase::cancelled:
      touchedView_.reset();
      view->touchesCancelled(touch);
      break;
    case UITouchPhase::began:
      break;
  }
}
