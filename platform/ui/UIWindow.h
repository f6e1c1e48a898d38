// The top of the view tree: shows its root controller's view, routes touches to the view
// under the finger and keeps the union of what needs redrawing (its damage).
#pragma once

#include "platform/ui/UIView.h"

class UIViewController;

class UIWindow : public UIView {
  NS_DECLARE_CLASS(UIWindow)

 public:
  Strong<UIViewController> rootViewController() const { return rootViewController_; }
  // Installs the controller's view (loading it) as the window's only content.
  void setRootViewController(const Strong<UIViewController>& controller);
  void makeKeyAndVisible();
  bool isKeyWindow() const { return key_; }
  // The colour around the screen in a window of another shape: the background of the front-most
  // view that covers the whole window opaquely, else the window's own (or nothing).
  Strong<UIColor> backdropColor() const;

  // A touch in window points: `began` hit-tests and the touch stays with that view.
  void sendTouch(const UITouch& touch);

  bool needsDisplay() const { return !CGRectIsEmpty(damage_); }
  // What needs redrawing, in window points; empty when nothing does.
  CGRect damagedRect() const { return damage_; }
  // Answers the damage and forgets it: the caller draws it.
  CGRect takeDamage();
  // Everything needs redrawing (the picture was lost, or its size or scale changed).
  void setNeedsDisplayForWindow() { damage_ = bounds(); }
  void setNeedsDisplayInWindowRect(const CGRect& rect) override;

 private:
  Strong<UIViewController> rootViewController_;
  Strong<UIView> touchedView_;
  CGRect damage_;
  bool key_ = false;
};
