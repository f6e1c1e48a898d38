// The application delegate: holds the window that the framework stores at launch and sets the
// audio session up for playback and seeds random() when launching finishes. One per process, made
// by the framework from its class name.
#pragma once

#include "platform/ui/UIApplicationDelegate.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/UIWindow.h"

class KTAppDelegate : public UIResponder, public UIApplicationDelegate {
  NS_DECLARE_CLASS(KTAppDelegate)

 public:
  bool applicationDidFinishLaunchingWithOptions(const Strong<UIApplication>& application,
                                                const Strong<NSDictionary>& options) override;
  void applicationWillResignActive(const Strong<UIApplication>& application) override;
  void applicationDidEnterBackground(const Strong<UIApplication>& application) override;
  void applicationWillEnterForeground(const Strong<UIApplication>& application) override;
  void applicationDidBecomeActive(const Strong<UIApplication>& application) override;
  void applicationWillTerminate(const Strong<UIApplication>& application) override;

  Strong<UIWindow> window() const override { return _window; }
  void setWindow(const Strong<UIWindow>& window) override;

 private:
  Strong<UIWindow> _window;  // owned
};
