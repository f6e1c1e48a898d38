// Distances in from the four edges of a rectangle, in points.
#pragma once

#include "platform/ui/CGGeometry.h"

struct UIEdgeInsets {
  CGFloat top = 0, left = 0, bottom = 0, right = 0;

  bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }
  bool operator==(const UIEdgeInsets&) const = default;
};

// `rect` with the insets taken off its edges; never narrower or shorter than nothing.
inline CGRect UIEdgeInsetsInsetRect(const CGRect& rect, const UIEdgeInsets& insets) {
  CGFloat width = rect.width() - insets.left - insets.right;
  CGFloat height = rect.height() - insets.top - insets.bottom;
  return CGRectMake(rect.x() + insets.left, rect.y() + insets.top, width > 0 ? width : 0,
                    height > 0 ? height : 0);
}
