// An RGBA colour, components from 0 to 1.
#pragma once

#include "platform/foundation/NSObject.h"

// Holds four float components that have no setters, so several owners can share one object. Values
// are stored as given, without clamping. A default-constructed colour has all four at 0 and so
// equals clearColor().
class UIColor : public NSObject {
  NS_DECLARE_CLASS(UIColor)

 public:
  UIColor() = default;
  UIColor(float red, float green, float blue, float alpha)
      : red_(red), green_(green), blue_(blue), alpha_(alpha) {}

  static Strong<UIColor> colorWithRed(float red, float green, float blue, float alpha);
  static Strong<UIColor> clearColor();
  static Strong<UIColor> whiteColor();
  static Strong<UIColor> blackColor();

  float red() const { return red_; }
  float green() const { return green_; }
  float blue() const { return blue_; }
  float alpha() const { return alpha_; }
  bool isEqual(const UIColor& other) const;

 private:
  float red_ = 0, green_ = 0, blue_ = 0, alpha_ = 0;
};
