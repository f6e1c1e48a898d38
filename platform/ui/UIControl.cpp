/*
 * Turns a touch sequence into control events and sends them to the registered targets.
 * touchesBegan() starts tracking on an enabled control; moves, ends and cancels act only while
 * tracking lasts, so a touch that began on a disabled control sends nothing.
 */
#include "platform/ui/UIControl.h"

#include <algorithm>

NS_DEFINE_CLASS(UIControl, UIView, {})

void UIControl::addTarget(const id& target, const std::string& action, UIControlEvents events) {
  targets_.push_back({target, action, events});
}

void UIControl::removeTarget(const id& target, const std::string& action, UIControlEvents events) {
  // An entry goes whole when its mask shares a bit with `events`: removing TouchUpInside from one
  // added for TouchDown | TouchUpInside drops both.
  std::erase_if(targets_, [&](const Target& t) {
    return t.target.lock() == target && t.action == action && (t.events & events);
  });
}

void UIControl::sendActionsForControlEvents(UIControlEvents events) {
  // The strong reference keeps the control alive through the loop, even if an action releases its
  // last other owner.
  auto self = selfAs<UIControl>();
  // Copy: an action may add or remove targets.
  auto targets = targets_;
  for (const auto& t : targets) {
    if (!(t.events & events)) continue;
    // A target that has been destroyed locks to null and is skipped.
    if (auto target = t.target.lock()) target->performSelector(t.action, self);
  }
}

void UIControl::setEnabled(bool enabled) {
  enabled_ = enabled;
  setNeedsDisplay();
}

void UIControl::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  setNeedsDisplay();
}

bool UIControl::containsWindowPoint(CGPoint point) const {
  return pointInside(convertPointFromWindow(point));
}

void UIControl::touchesBegan(const UITouch&) {
  if (!enabled_) return;
  tracking_ = true;
  setHighlighted(true);
  sendActionsForControlEvents(UIControlEventTouchDown);
}

void UIControl::touchesMoved(const UITouch& touch) {
  if (tracking_) setHighlighted(containsWindowPoint(touch.locationInWindow));
}

void UIControl::touchesEnded(const UITouch& touch) {
  if (!tracking_) return;
  // Tracking and highlight are cleared before the action goes out, so the action finds the control
  // already at rest.
  tracking_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(containsWindowPoint(touch.locationInWindow)
                                  ? UIControlEventTouchUpInside
                                  : UIControlEventTouchUpOutside);
}

void UIControl::touchesCancelled(const UITouch&) {
  if (!tracking_) return;
  tracking_ = false;
  setHighlighted(false);
  sendActionsForControlEvents(UIControlEventTouchCancel);
}
