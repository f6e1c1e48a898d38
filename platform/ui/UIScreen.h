// The screen in points: 320 x 568 for the phone idiom, 768 x 1024 for the pad and any other.
#pragma once

#include "platform/ui/CGGeometry.h"

class UIScreen {
 public:
  static CGRect mainScreenBounds();
};
