// A rectangle on screen: it owns its subviews (drawn in order, later ones on top) and refers
// to its superview weakly. Geometry in points; hidden views are neither drawn nor touched.
// Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/foundation/NSFastEnumeration.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIResponder.h"

class NSLayoutConstraint;
class UIWindow;

class UIView : public UIResponder {
  NS_DECLARE_CLASS(UIView)

 public:
  // Plain initialisation: initWithFrame: with an all-zero rectangle.
  id init() override;
  virtual Strong<UIView> initWithFrame(const CGRect& frame);
  id initWithCoder(NSCoder& coder) override;

  CGRect frame() const { return frame_; }
  virtual void setFrame(const CGRect& frame);
  CGRect bounds() const { return CGRect{{0, 0}, frame_.size}; }
  // What is drawn: the frame, or where an animation has it now.
  CGRect presentationFrame() const;

  Strong<UIView> superview() const { return superview_.lock(); }
  const std::vector<Strong<UIView>>& subviews() const { return subviews_; }
  // Puts `view` above the existing subviews, taking it from its old superview.
  void addSubview(const Strong<UIView>& view);
  void removeFromSuperview();
  Strong<UIWindow> window() const;

  bool isHidden() const { return hidden_; }
  virtual void setHidden(bool hidden);
  CGFloat alpha() const { return alpha_; }
  void setAlpha(CGFloat alpha);
  Strong<UIColor> backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(const Strong<UIColor>& color);
  // Rounds the corners of the background; the subviews are not clipped.
  CGFloat cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(CGFloat radius);
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // Layout constraints held by this view, in the order they were added.
  const std::vector<Strong<NSLayoutConstraint>>& constraints() const { return constraints_; }
  void addConstraint(const Strong<NSLayoutConstraint>& constraint);
  void removeConstraint(const Strong<NSLayoutConstraint>& constraint);
  // The constraints walked as fast enumeration walks them: adding or removing one during the
  // walk raises NSException "NSGenericException". The caller keeps the view alive meanwhile.
  NSFastEnumeration<Strong<NSLayoutConstraint>> enumerateConstraints() const;
  virtual void updateConstraints();
  void setNeedsUpdateConstraints();
  bool needsUpdateConstraints() const { return needsUpdateConstraints_; }
  void setNeedsLayout();
  // Applies pending constraint changes and lays out the subtree.
  void layoutIfNeeded();
  virtual void layoutSubviews() {}

  // Front-most visible subview that takes touches and contains the point (in this view's
  // coordinates), depth first; the view itself when no subview does; null when the point is
  // outside or the view takes no touches.
  virtual Strong<UIView> hitTest(CGPoint point);
  bool pointInside(CGPoint point) const;
  CGPoint convertPointFromWindow(CGPoint point) const;
  CGRect frameInWindow() const;

  void setNeedsDisplay();
  // Draws the background, the content and the subviews; `origin` is the superview's origin in
  // window points.
  void drawHierarchy(GraphicsContext& context, CGPoint origin) const;

 protected:
  virtual void drawContent(GraphicsContext&, const CGRect& /*rectInWindow*/) const {}
  virtual void didMoveToWindow() {}
  // Raised when a subview changes something that needs redrawing; a window records it.
  virtual void childNeedsDisplay();
  virtual void childNeedsLayout();

 private:
  void applyConstraintsIfNeeded();

  CGRect frame_;
  Weak<UIView> superview_;
  std::vector<Strong<UIView>> subviews_;
  std::vector<Strong<NSLayoutConstraint>> constraints_;
  uint64_t constraintsMutations_ = 0;  // bumped on every change of constraints_
  Strong<UIColor> backgroundColor_;
  CGFloat cornerRadius_ = 0;
  CGFloat alpha_ = 1;
  int tag_ = 0;
  bool hidden_ = false;
  bool userInteractionEnabled_ = true;
  bool needsLayout_ = true;
  bool needsUpdateConstraints_ = true;
};
