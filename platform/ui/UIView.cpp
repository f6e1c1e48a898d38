#include "platform/ui/UIView.h"

#include <algorithm>

#include "platform/foundation/NSNumber.h"
#include "platform/ui/NSCoder.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/UIViewAnimation.h"
#include "platform/ui/UIWindow.h"

NS_DEFINE_CLASS(UIView, UIResponder, {
  cls.addProperty("hidden", [](NSObject& self, const id& value) {
    auto number = std::dynamic_pointer_cast<NSNumber>(value);
    if (value && !number) return false;
    static_cast<UIView&>(self).setHidden(number && number->boolValue());
    return true;
  });
  cls.addProperty<UIView, UIColor>("backgroundColor", &UIView::setBackgroundColor);
})

id UIView::init() {
  return initWithFrame(CGRectZero);
}

Strong<UIView> UIView::initWithFrame(const CGRect& frame) {
  setFrame(frame);
  return selfAs<UIView>();
}

id UIView::initWithCoder(NSCoder& coder) {
  frame_ = coder.decodeRectForKey("frame");
  backgroundColor_ = coder.decodeColorForKey("backgroundColor");
  cornerRadius_ = coder.decodeFloatForKey("cornerRadius", 0);
  hidden_ = coder.decodeBoolForKey("hidden", false);
  alpha_ = coder.decodeFloatForKey("alpha", 1);
  tag_ = coder.decodeIntForKey("tag", 0);
  userInteractionEnabled_ =
      coder.decodeBoolForKey("userInteractionEnabled", userInteractionEnabled_);
  for (auto& subview : coder.decodeSubviews()) addSubview(subview);
  for (auto& constraint : coder.decodeConstraints()) addConstraint(constraint);
  return shared_from_this();
}

void UIView::setFrame(const CGRect& frame) {
  UIViewAnimation::willChangeFrame(*this, frame_, frame);
  if (frame_ == frame) return;
  frame_ = frame;
  setNeedsDisplay();
  setNeedsLayout();
}

CGRect UIView::presentationFrame() const {
  return UIViewAnimation::presentationFrame(*this, frame_);
}

void UIView::addSubview(const Strong<UIView>& view) {
  if (!view || view.get() == this) return;
  auto keep = view;
  view->removeFromSuperview();
  view->superview_ = weakSelfAs<UIView>();
  subviews_.push_back(view);
  view->didMoveToWindow();
  setNeedsDisplay();
}

void UIView::removeFromSuperview() {
  auto parent = superview_.lock();
  if (!parent) return;
  auto keep = selfAs<UIView>();
  std::erase(parent->subviews_, keep);
  superview_.reset();
  parent->setNeedsDisplay();
  didMoveToWindow();
}

Strong<UIWindow> UIView::window() const {
  for (auto view = std::const_pointer_cast<UIView>(
           std::static_pointer_cast<const UIView>(shared_from_this()));
       view; view = view->superview()) {
    if (auto window = std::dynamic_pointer_cast<UIWindow>(view)) return window;
  }
  return nullptr;
}

void UIView::setHidden(bool hidden) {
  if (hidden_ == hidden) return;
  hidden_ = hidden;
  setNeedsDisplay();
}

void UIView::setAlpha(CGFloat alpha) {
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
  setNeedsDisplay();
}

void UIView::setBackgroundColor(const Strong<UIColor>& color) {
  backgroundColor_ = color;
  setNeedsDisplay();
}

void UIView::setCornerRadius(CGFloat radius) {
  radius = radius > 0 ? radius : 0;
  if (cornerRadius_ == radius) return;
  cornerRadius_ = radius;
  setNeedsDisplay();
}

void UIView::addConstraint(const Strong<NSLayoutConstraint>& constraint) {
  if (!constraint) return;
  constraints_.push_back(constraint);
  ++constraintsMutations_;
  setNeedsUpdateConstraints();
}

void UIView::removeConstraint(const Strong<NSLayoutConstraint>& constraint) {
  if (std::erase(constraints_, constraint) > 0) ++constraintsMutations_;
}

NSFastEnumeration<Strong<NSLayoutConstraint>> UIView::enumerateConstraints() const {
  return {constraints_, constraintsMutations_, "constraints of " + description()};
}

void UIView::updateConstraints() {
  needsUpdateConstraints_ = false;
}

void UIView::setNeedsUpdateConstraints() {
  needsUpdateConstraints_ = true;
  setNeedsLayout();
}

void UIView::setNeedsLayout() {
  needsLayout_ = true;
  if (auto parent = superview_.lock()) parent->childNeedsLayout();
}

void UIView::childNeedsLayout() {
  if (auto parent = superview_.lock()) parent->childNeedsLayout();
}

void UIView::applyConstraintsIfNeeded() {
  bool pending =
      needsUpdateConstraints_ || std::any_of(constraints_.begin(), constraints_.end(),
                                             [](const auto& c) { return c->needsApplying(); });
  if (!pending) return;
  needsUpdateConstraints_ = false;
  // Copy: applying a constraint moves views but must not disturb this walk.
  auto constraints = constraints_;
  for (auto& constraint : constraints) constraint->apply();
}

void UIView::layoutIfNeeded() {
  applyConstraintsIfNeeded();
  if (needsLayout_) {
    needsLayout_ = false;
    layoutSubviews();
  }
  auto children = subviews_;
  for (auto& child : children) child->layoutIfNeeded();
}

bool UIView::pointInside(CGPoint point) const {
  return bounds().contains(point);
}

Strong<UIView> UIView::hitTest(CGPoint point) {
  if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01f || !pointInside(point)) return nullptr;
  for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
    const auto& child = *it;
    CGPoint local{point.x - child->frame_.x(), point.y - child->frame_.y()};
    if (auto hit = child->hitTest(local)) return hit;
  }
  return selfAs<UIView>();
}

CGRect UIView::frameInWindow() const {
  CGRect rect = frame_;
  for (auto parent = superview(); parent && parent->superview(); parent = parent->superview()) {
    rect.origin.x += parent->frame_.x();
    rect.origin.y += parent->frame_.y();
  }
  return rect;
}

CGPoint UIView::convertPointFromWindow(CGPoint point) const {
  if (!superview()) return point;
  CGRect inWindow = frameInWindow();
  return {point.x - inWindow.x(), point.y - inWindow.y()};
}

void UIView::setNeedsDisplay() {
  if (auto parent = superview_.lock()) parent->childNeedsDisplay();
}

void UIView::childNeedsDisplay() {
  setNeedsDisplay();
}

void UIView::drawHierarchy(GraphicsContext& context, CGPoint origin) const {
  if (hidden_ || alpha_ < 0.01f) return;
  CGRect rect = presentationFrame();
  rect.origin.x += origin.x;
  rect.origin.y += origin.y;
  if (backgroundColor_ && backgroundColor_->alpha() > 0) {
    if (cornerRadius_ > 0) {
      context.fillRoundedRect(rect, cornerRadius_, *backgroundColor_);
    } else {
      context.fillRect(rect, *backgroundColor_);
    }
  }
  drawContent(context, rect);
  for (const auto& child : subviews_) child->drawHierarchy(context, rect.origin);
}
