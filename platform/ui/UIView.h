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
  // Hidden views and nearly transparent ones are neither drawn nor touched.
  bool isDrawn() const { return !hidden_ && alpha_ >= 0.01f; }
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
  // outside or the view takes no touches (hidden, interaction off, transparent, or being
  // animated: until its animation ends, what is drawn is not where the view is).
  virtual Strong<UIView> hitTest(CGPoint point);
  bool pointInside(CGPoint point) const;
  CGPoint convertPointFromWindow(CGPoint point) const;
  CGRect frameInWindow() const;

  // Where the view is drawn now (its presentation frame), in window points.
  CGRect presentationFrameInWindow() const;
  // What the view and its visible subviews cover when drawn, in window points; the view's own
  // hidden flag is not looked at.
  CGRect drawnRectInWindow() const;

  // Marks the view's rectangle as needing redrawing.
  void setNeedsDisplay();
  // Marks a rectangle (window points) as needing redrawing, unless this view or one above it
  // is not drawn; the window collects what reaches it.
  virtual void setNeedsDisplayInWindowRect(const CGRect& rect);
  // Draws, clipped to `damage` (window points), the views of the tree that meet it: clears
  // the damage once, in the colour of the front-most opaque view covering all of it, and draws
  // from that view on. Each view draws its background, its content (clipped to its own
  // rectangle) and its subviews.
  void drawHierarchy(GraphicsContext& context, const CGRect& damage) const;

 protected:
  virtual void drawContent(GraphicsContext&, const CGRect& /*rectInWindow*/) const {}
  virtual void didMoveToWindow() {}
  virtual void childNeedsLayout();

 private:
  struct DrawPass;
  void applyConstraintsIfNeeded();
  CGRect drawnRect(CGPoint origin) const;
  // Marks what the view covers, through its superview (it may be hidden itself).
  void setNeedsDisplayOfDrawnRect(const CGRect& rect);
  void findOpaqueCover(DrawPass& pass, CGPoint origin) const;
  void drawVisible(DrawPass& pass, CGPoint origin) const;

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
