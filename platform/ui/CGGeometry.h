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
