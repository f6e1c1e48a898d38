// A layout constraint: firstItem.firstAttribute = secondItem.secondAttribute * multiplier +
// constant. The view that holds it applies it at the next layout pass. Items are referred to
// weakly, since the holding view is usually one of them. Main thread only.
#pragma once

#include "platform/foundation/NSObject.h"
#include "platform/ui/CGGeometry.h"

class UIView;

enum NSLayoutAttribute : int {
  NSLayoutAttributeNotAnAttribute = 0,
  NSLayoutAttributeLeft = 1,
  NSLayoutAttributeRight = 2,
  NSLayoutAttributeTop = 3,
  NSLayoutAttributeBottom = 4,
  NSLayoutAttributeLeading = 5,
  NSLayoutAttributeTrailing = 6,
  NSLayoutAttributeWidth = 7,
  NSLayoutAttributeHeight = 8,
  NSLayoutAttributeCenterX = 9,
  NSLayoutAttributeCenterY = 10,
  NSLayoutAttributeLeadingMargin = 17,
};

enum NSLayoutRelation : int {
  NSLayoutRelationLessThanOrEqual = -1,
  NSLayoutRelationEqual = 0,
  NSLayoutRelationGreaterThanOrEqual = 1,
};

class NSLayoutConstraint : public NSObject {
  NS_DECLARE_CLASS(NSLayoutConstraint)

 public:
  static Strong<NSLayoutConstraint> constraintWithItem(const Strong<UIView>& firstItem,
                                                       NSLayoutAttribute firstAttribute,
                                                       NSLayoutRelation relation,
                                                       const Strong<UIView>& secondItem,
                                                       NSLayoutAttribute secondAttribute,
                                                       CGFloat multiplier, CGFloat constant);

  Strong<UIView> firstItem() const { return firstItem_.lock(); }
  Strong<UIView> secondItem() const { return secondItem_.lock(); }
  NSLayoutAttribute firstAttribute() const { return firstAttribute_; }
  NSLayoutAttribute secondAttribute() const { return secondAttribute_; }
  NSLayoutRelation relation() const { return relation_; }
  CGFloat multiplier() const { return multiplier_; }
  CGFloat constant() const { return constant_; }
  float priority() const { return priority_; }
  void setPriority(float priority) { priority_ = priority; }
  // Takes effect at the next layout pass.
  void setConstant(CGFloat constant);

  bool needsApplying() const { return dirty_; }
  // Moves or sizes the first item so that the relation holds (equality relations only).
  void apply();

 private:
  Weak<UIView> firstItem_, secondItem_;
  NSLayoutAttribute firstAttribute_ = NSLayoutAttributeNotAnAttribute;
  NSLayoutAttribute secondAttribute_ = NSLayoutAttributeNotAnAttribute;
  NSLayoutRelation relation_ = NSLayoutRelationEqual;
  CGFloat multiplier_ = 1;
  CGFloat constant_ = 0;
  float priority_ = 1000;
  bool dirty_ = true;
};
