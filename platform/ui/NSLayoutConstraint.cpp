/*
 * Applies one layout equation by reading an attribute of one view and writing the matching frame
 * of the other. apply() picks which view moves, gets the known side from valueOf() and passes the
 * solved value to assign(). A new constraint starts dirty, setConstant() makes it dirty again and
 * apply() clears that.
 */
#include "platform/ui/NSLayoutConstraint.h"

#include <optional>

#include "platform/ui/UIView.h"

NS_DEFINE_CLASS(NSLayoutConstraint, NSObject, {})

Strong<NSLayoutConstraint> NSLayoutConstraint::constraintWithItem(
    const Strong<UIView>& firstItem, NSLayoutAttribute firstAttribute, NSLayoutRelation relation,
    const Strong<UIView>& secondItem, NSLayoutAttribute secondAttribute, CGFloat multiplier,
    CGFloat constant) {
  auto constraint = std::make_shared<NSLayoutConstraint>();
  constraint->firstItem_ = firstItem;
  constraint->firstAttribute_ = firstAttribute;
  constraint->relation_ = relation;
  constraint->secondItem_ = secondItem;
  constraint->secondAttribute_ = secondAttribute;
  constraint->multiplier_ = multiplier;
  constraint->constant_ = constant;
  return constraint;
}

void NSLayoutConstraint::setConstant(CGFloat constant) {
  constant_ = constant;
  dirty_ = true;
  if (auto item = firstItem()) item->setNeedsLayout();
}

namespace {

// The attribute's value for `view`, in the coordinates of `first`'s superview. A second item
// that is the first item's superview is measured in its own bounds.
std::optional<CGFloat> valueOf(const UIView& view, NSLayoutAttribute attribute, bool isContainer) {
  // Subviews are placed in their container's bounds, while its frame is in its own superview's
  // coordinates. For a container framed at x 50 with a bounds origin of 0, left must read 0, not
  // 50.
  CGRect r = isContainer ? view.bounds() : view.frame();
  switch (attribute) {
    case NSLayoutAttributeLeft:
    case NSLayoutAttributeLeading:
      return r.x();
    case NSLayoutAttributeRight:
    case NSLayoutAttributeTrailing:
      return r.maxX();
    case NSLayoutAttributeTop:
      return r.y();
    case NSLayoutAttributeBottom:
      return r.maxY();
    case NSLayoutAttributeWidth:
      return r.width();
    case NSLayoutAttributeHeight:
      return r.height();
    case NSLayoutAttributeCenterX:
      return r.x() + r.width() / 2;
    case NSLayoutAttributeCenterY:
      return r.y() + r.height() / 2;
    default:
      return std::nullopt;
  }
}

void assign(UIView& view, NSLayoutAttribute attribute, CGFloat value) {
  CGRect r = view.frame();
  switch (attribute) {
    case NSLayoutAttributeLeft:
    case NSLayoutAttributeLeading:
      r.origin.x = value;
      break;
    case NSLayoutAttributeRight:
    case NSLayoutAttributeTrailing:
      // Edges and centres move the view and keep its size: right = 300 on a view 100 wide gives x
      // = 200. Setting a width or height keeps the origin instead, so a size applied after a right
      // edge shifts that edge.
      r.origin.x = value - r.width();
      break;
    case NSLayoutAttributeTop:
      r.origin.y = value;
      break;
    case NSLayoutAttributeBottom:
      r.origin.y = value - r.height();
      break;
    case NSLayoutAttributeWidth:
      r.size.width = value;
      break;
    case NSLayoutAttributeHeight:
      r.size.height = value;
      break;
    case NSLayoutAttributeCenterX:
      r.origin.x = value - r.width() / 2;
      break;
    case NSLayoutAttributeCenterY:
      r.origin.y = value - r.height() / 2;
      break;
    default:
      return;
  }
  // Keep a running slide: the layout pass moves the model value only.
  if (!(r == view.frame())) view.setFrame(r);
}

}  // namespace

void NSLayoutConstraint::apply() {
  // Cleared before the checks below, so a constraint that cannot act does not stay dirty.
  dirty_ = false;
  auto first = firstItem();
  if (!first || relation_ != NSLayoutRelationEqual) return;
  auto second = secondItem();
  if (second && second->superview() == first) {
    // The container on the first side: the subview is the one that moves.
    auto base = valueOf(*first, firstAttribute_, true);
    if (!base || multiplier_ == 0) return;
    // Solves first = second * multiplier + constant for the second item: a container 320 wide,
    // constant 20 and multiplier 1 give 300. The zero check above guards this division.
    assign(*second, secondAttribute_, (*base - constant_) / multiplier_);
    return;
  }
  CGFloat value = constant_;
  if (second) {
    bool isContainer = first->superview() == second;
    auto base = valueOf(*second, secondAttribute_, isContainer);
    if (!base) return;
    value += *base * multiplier_;
  } else if (secondAttribute_ != NSLayoutAttributeNotAnAttribute) {
    // An attribute without its item means the second view is gone or was never given, so the frame
    // stays. Only NotAnAttribute makes the constant the whole value, as in width = 44.
    return;
  }
  assign(*first, firstAttribute_, value);
}
