// The window system beneath the UI layer: a real window or an in-memory surface. It turns
// input into touches and application events, draws the window, and waits for input.
#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/NSObject.h"

class UIWindow;

class WindowHost {
 public:
  virtual ~WindowHost() = default;
  virtual void attach(const Strong<UIWindow>& window) = 0;
  // Delivers pending input to the application.
  virtual void pumpEvents() = 0;
  // Blocks until `deadline` (run-loop time) or until input arrives.
  virtual void waitForEvents(NSTimeInterval deadline) = 0;
  virtual void render(UIWindow& window) = 0;
  // False for a host that draws only when asked (a test's off-screen surface).
  virtual bool drawsEveryChange() const { return true; }
};
