// The running application: made once at launch with its delegate; it loads the main interface
// description, makes the window, runs the main loop's UI stages (input, layout, animations,
// drawing) and tells the delegate about changes of state. Process-wide, main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/NSURL.h"
#include "platform/ui/UIApplicationDelegate.h"
#include "platform/ui/UIResponder.h"
#include "platform/ui/UITouch.h"
#include "platform/ui/URLOpener.h"
#include "platform/ui/WindowHost.h"

class UIWindow;

enum class UIApplicationEvent {
  willResignActive,
  didEnterBackground,
  willEnterForeground,
  didBecomeActive,
  willTerminate,
};

class UIApplication : public UIResponder {
  NS_DECLARE_CLASS(UIApplication)

 public:
  static Strong<UIApplication> sharedApplication();

  using HostFactory = std::function<std::shared_ptr<WindowHost>()>;

  // Makes the application (of `principalClassName`, or UIApplication when empty) and the
  // delegate, loads and checks the main interface description named in the Info plist, then
  // makes the window system with `makeHost`, so that a broken description opens no window,
  // shows the initial screen in a new window and finishes launching. Throws
  // InterfaceDescriptionError for a broken description and std::runtime_error for other launch
  // failures (`makeHost` may throw too).
  static Strong<UIApplication> launch(const std::string& principalClassName,
                                      const std::string& delegateClassName,
                                      const HostFactory& makeHost);
  // The same on a window system already made (tests).
  static Strong<UIApplication> launch(const std::string& principalClassName,
                                      const std::string& delegateClassName,
                                      std::shared_ptr<WindowHost> host);
  // Forgets the shared application (test fixtures).
  static void resetSharedApplication();

  std::shared_ptr<UIApplicationDelegate> delegate() const { return delegate_; }
  id delegateObject() const { return delegateObject_; }
  Strong<UIWindow> keyWindow() const { return window_; }
  WindowHost* host() const { return host_.get(); }

  // Opens an "http" or "https" URL in the system browser through xdg-open, started without a
  // shell and not waited for, at most once in two seconds (URLOpener). Answers whether the
  // opener started; other URLs open nothing.
  bool openURL(const Strong<NSURL>& url);

  void handleEvent(UIApplicationEvent event);
  void sendTouch(const UITouch& touch);

 private:
  void installRunLoopStages();

  id delegateObject_;
  std::shared_ptr<UIApplicationDelegate> delegate_;
  Strong<UIWindow> window_;
  std::shared_ptr<WindowHost> host_;
  URLOpener urlOpener_;
};
