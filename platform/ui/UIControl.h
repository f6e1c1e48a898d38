// A view that sends actions to targets on touch events. Targets are not owned.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/UIView.h"

using UIControlEvents = unsigned;
constexpr UIControlEvents UIControlEventTouchDown = 1 << 0;
constexpr UIControlEvents UIControlEventTouchUpInside = 1 << 6;
constexpr UIControlEvents UIControlEventTouchUpOutside = 1 << 7;
constexpr UIControlEvents UIControlEventTouchCancel = 1 << 8;
constexpr UIControlEvents UIControlEventValueChanged = 1 << 12;

class UIControl : public UIView {
  NS_DECLARE_CLASS(UIControl)

 public:
  void addTarget(const id& target, const std::string& action, UIControlEvents events);
  void removeTarget(const id& target, const std::string& action, UIControlEvents events);
  // Sends every action registered for any of `events`, with this control as the sender.
  void sendActionsForControlEvents(UIControlEvents events);

  bool isHighlighted() const { return highlighted_; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);

  void touchesBegan(const UITouch& touch) override;
  void touchesMoved(const UITouch& touch) override;
  void touchesEnded(const UITouch& touch) override;
  void touchesCancelled(const UITouch& touch) override;

 protected:
  void setHighlighted(bool highlighted);

 private:
  struct Target {
    Weak<NSObject> target;
    std::string action;
    UIControlEvents events;
  };
  bool containsWindowPoint(CGPoint point) const;

  std::vector<Target> targets_;
  bool highlighted_ = false;
  bool enabled_ = true;
  bool tracking_ = false;
};
