// Begin/commit view animations. A frame set inside an animation block takes its new model
// value at once; what is drawn moves there over the block's duration (ease-in-out). Main
// thread only.
#pragma once

#include "platform/foundation/Clock.h"
#include "platform/ui/CGGeometry.h"

class UIView;

class UIViewAnimation {
 public:
  static constexpr NSTimeInterval kDefaultDuration = 0.2;

  static void beginAnimations(const char* animationID = nullptr, void* context = nullptr);
  static void setAnimationDuration(NSTimeInterval duration);
  static void commitAnimations();

  // Called by UIView before its frame changes: inside a block the change is animated.
  static void willChangeFrame(UIView& view, const CGRect& from, const CGRect& to);
  static CGRect presentationFrame(const UIView& view, const CGRect& modelFrame);
  // Whether the view is being animated now: such a view takes no touches until it ends.
  static bool isAnimating(const UIView& view);
  // Drops finished animations; answers whether any is still running.
  static bool advance(NSTimeInterval now);
  static bool isRunning();
  static void reset();
};
