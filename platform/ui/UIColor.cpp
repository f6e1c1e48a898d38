/*
 * Makes colours and compares them. clearColor() hands each caller the same static object, while
 * whiteColor() and blackColor() allocate a new one per call.
 */
#include "platform/ui/UIColor.h"

NS_DEFINE_CLASS(UIColor, NSObject, {})

Strong<UIColor> UIColor::colorWithRed(float red, float green, float blue, float alpha) {
  return std::make_shared<UIColor>(red, green, blue, alpha);
}

Strong<UIColor> UIColor::clearColor() {
  static auto clear = colorWithRed(0, 0, 0, 0);
  return clear;
}

Strong<UIColor> UIColor::whiteColor() {
  return colorWithRed(1, 1, 1, 1);
}
Strong<UIColor> UIColor::blackColor() {
  return colorWithRed(0, 0, 0, 1);
}

// Exact comparison by value, so two separately made whites are equal though their pointers differ.
bool UIColor::isEqual(const UIColor& other) const {
  return red_ == other.red_ && green_ == other.green_ && blue_ == other.blue_ &&
         alpha_ == other.alpha_;
}
