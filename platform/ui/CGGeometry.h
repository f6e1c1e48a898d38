// Geometry in single-precision points: frames are (x, y, width, height) in the superview's
// coordinates.
#pragma once

using CGFloat = float;

struct CGPoint {
  CGFloat x = 0, y = 0;
  bool operator==(const CGPoint&) const = default;
};

struct CGSize {
  CGFloat width = 0, height = 0;
  bool operator==(const CGSize&) const = default;
};

struct CGRect {
  CGPoint origin;
  CGSize size;
  bool operator==(const CGRect&) const = default;

  CGFloat x() const { return origin.x; }
  CGFloat y() const { return origin.y; }
  CGFloat width() const { return size.width; }
  CGFloat height() const { return size.height; }
  CGFloat maxX() const { return origin.x + size.width; }
  CGFloat maxY() const { return origin.y + size.height; }
  bool contains(CGPoint p) const {
    return p.x >= origin.x && p.y >= origin.y && p.x < maxX() && p.y < maxY();
  }
};

inline CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
  return CGRect{{x, y}, {width, height}};
}
inline constexpr CGRect CGRectZero{};

// A rectangle with no area (or a negative one) covers nothing.
inline bool CGRectIsEmpty(const CGRect& r) {
  return !(r.size.width > 0 && r.size.height > 0);
}
// The smallest rectangle holding both; an empty one adds nothing.
inline CGRect CGRectUnion(const CGRect& a, const CGRect& b) {
  if (CGRectIsEmpty(a)) return CGRectIsEmpty(b) ? CGRectZero : b;
  if (CGRectIsEmpty(b)) return a;
  CGFloat x0 = a.x() < b.x() ? a.x() : b.x();
  CGFloat y0 = a.y() < b.y() ? a.y() : b.y();
  CGFloat x1 = a.maxX() > b.maxX() ? a.maxX() : b.maxX();
  CGFloat y1 = a.maxY() > b.maxY() ? a.maxY() : b.maxY();
  return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}
// The common part, or CGRectZero when they do not meet.
inline CGRect CGRectIntersection(const CGRect& a, const CGRect& b) {
  CGFloat x0 = a.x() > b.x() ? a.x() : b.x();
  CGFloat y0 = a.y() > b.y() ? a.y() : b.y();
  CGFloat x1 = a.maxX() < b.maxX() ? a.maxX() : b.maxX();
  CGFloat y1 = a.maxY() < b.maxY() ? a.maxY() : b.maxY();
  if (!(x1 > x0 && y1 > y0)) return CGRectZero;
  return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}
inline bool CGRectIntersectsRect(const CGRect& a, const CGRect& b) {
  return !CGRectIsEmpty(CGRectIntersection(a, b));
}
inline bool CGRectContainsRect(const CGRect& outer, const CGRect& inner) {
  return inner.x() >= outer.x() && inner.y() >= outer.y() && inner.maxX() <= outer.maxX() &&
         inner.maxY() <= outer.maxY();
}
