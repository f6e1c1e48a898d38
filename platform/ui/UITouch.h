// One finger (or the mouse) on the screen.
#pragma once

#include "platform/ui/CGGeometry.h"

enum class UITouchPhase { began, moved, ended, cancelled };

struct UITouch {
  CGPoint locationInWindow;
  UITouchPhase phase = UITouchPhase::began;
};
