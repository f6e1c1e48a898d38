// What the application tells its delegate: launching has finished, and the changes of the
// application's state. Every callback is optional.
#pragma once

#include "platform/foundation/NSDictionary.h"

class UIApplication;
class UIWindow;

class UIApplicationDelegate {
 public:
  virtual ~UIApplicationDelegate() = default;

  virtual bool applicationDidFinishLaunchingWithOptions(const Strong<UIApplication>&,
                                                        const Strong<NSDictionary>&) {
    return true;
  }
  virtual void applicationWillResignActive(const Strong<UIApplication>&) {}
  virtual void applicationDidEnterBackground(const Strong<UIApplication>&) {}
  virtual void applicationWillEnterForeground(const Strong<UIApplication>&) {}
  virtual void applicationDidBecomeActive(const Strong<UIApplication>&) {}
  virtual void applicationWillTerminate(const Strong<UIApplication>&) {}

  // The window that the application stores at launch.
  virtual Strong<UIWindow> window() const { return nullptr; }
  virtual void setWindow(const Strong<UIWindow>&) {}
};
