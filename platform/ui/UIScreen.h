// The screen in points: 320 x 568 for the phone idiom, 768 x 1024 for the pad and any other,
// and its pixels per point, which the window system sets once it knows them.
#pragma once

#include "platform/ui/CGGeometry.h"

class UIScreen {
 public:
  static CGRect mainScreenBounds();
  // Pixels per point; 1 until the window system has set it.
  static CGFloat mainScreenScale();
  static void setMainScreenScale(CGFloat scale);
};
