/*
 * Brings the application up in a fixed order and then connects it to the main run loop. Launch
 * makes the application and delegate by class name, loads the main storyboard, makes the host and
 * window, and shows the first screen. The stages it installs let the loop pump input, lay out,
 * animate and draw. State changes go through handleEvent to the delegate, and touches go to the
 * window. Both launch overloads end in the same path, and failures before the host is made leave
 * no host behind.
 */
#include "platform/ui/UIApplication.h"

#include <stdexcept>

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSString.h"
#include "platform/ui/PlatformClasses.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIScreen.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIViewAnimation.h"
#include "platform/ui/UIViewController.h"
#include "platform/ui/UIWindow.h"

NS_DEFINE_CLASS(UIApplication, UIResponder, {})

namespace {

// Empty until launch fills it and again after a reset, so sharedApplication can answer null.
Strong<UIApplication>& sharedSlot() {
  static Strong<UIApplication> application;
  return application;
}

constexpr NSTimeInterval kFrameInterval = 1.0 / 60;

// An unknown class name throws, but a null from alloc or init is returned as null. The callers
// cast the result, so a null and an object of the wrong type meet the same error.
id makeObject(const std::string& className, const char* role) {
  ClassDescriptor* cls = ClassRegistry::shared().classNamed(className);
  if (!cls)
    throw std::runtime_error("no " + std::string(role) + " class named '" + className + "'");
  cls->ensureInitialized();
  id object = cls->alloc();
  return object ? object->init() : nullptr;
}

std::string infoString(const std::string& key) {
  auto bundle = NSBundle::mainBundle();
  if (!bundle->infoDictionary()) {
    throw std::runtime_error("no main interface: the Info plist " +
                             bundle->infoDictionaryProblem());
  }
  id value = bundle->objectForInfoDictionaryKey(key);
  // Casting a null value gives null, so a missing key, a value that is no string and an empty
  // string share one test. The message tells a missing key from the others by whether value is
  // set.
  auto text = std::dynamic_pointer_cast<NSString>(value);
  if (!text || text->string().empty()) {
    throw std::runtime_error("the Info plist of " + bundle->bundlePath() +
                             " names no main interface (" + key +
                             (value ? " is not a name)" : ")"));
  }
  return text->string();
}

// The large screen's own description serves the pad and every other idiom but the phone: the
// phone's would fill a corner of the large window.
std::string mainStoryboardName() {
  bool phone = UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPhone;
  return infoString(phone ? "UIMainStoryboardFile" : "UIMainStoryboardFile~ipad");
}

}  // namespace

Strong<UIApplication> UIApplication::sharedApplication() {
  return sharedSlot();
}

// Drops just this reference; an application held elsewhere lives on.
void UIApplication::resetSharedApplication() {
  sharedSlot().reset();
}

Strong<UIApplication> UIApplication::launch(const std::string& principalClassName,
                                            const std::string& delegateClassName,
                                            std::shared_ptr<WindowHost> host) {
  // The factory moves the host out of the parameter, so it can deliver it once. The other overload
  // calls it once and before returning, while the captured reference is still valid.
  return launch(principalClassName, delegateClassName, [&host] { return std::move(host); });
}

Strong<UIApplication> UIApplication::launch(const std::string& principalClassName,
                                            const std::string& delegateClassName,
                                            const HostFactory& makeHost) {
  // Comes first because makeObject looks the classes up by name in the registry.
  registerPlatformClasses();
  auto application = std::dynamic_pointer_cast<UIApplication>(
      makeObject(principalClassName.empty() ? "UIApplication" : principalClassName, "application"));
  if (!application) throw std::runtime_error("'" + principalClassName + "' is no UIApplication");
  // Set before the delegate is made, so that the delegate's init can already reach
  // sharedApplication.
  sharedSlot() = application;

  application->delegateObject_ = makeObject(delegateClassName, "application delegate");
  // A second pointer to the same object, seen through the callback interface; delegateObject_
  // keeps it as a plain id.
  application->delegate_ =
      std::dynamic_pointer_cast<UIApplicationDelegate>(application->delegateObject_);
  if (!application->delegate_) {
    throw std::runtime_error("'" + delegateClassName + "' is no application delegate");
  }

  auto storyboard = UIStoryboard::storyboardWithName(mainStoryboardName(), NSBundle::mainBundle());
  application->host_ = makeHost();
  auto window = alloc<UIWindow>();
  window->initWithFrame(UIScreen::mainScreenBounds());
  window->setBackgroundColor(UIColor::blackColor());
  application->window_ = window;
  // The delegate gets the window before the launch callback, so it can use it there.
  application->delegate_->setWindow(window);
  auto initial = storyboard->instantiateInitialViewController();
  application->delegate_->applicationDidFinishLaunchingWithOptions(application, nullptr);
  // Follows the callback, so the storyboard's screen is set as root after anything the delegate
  // set there. The callback's answer is not used.
  window->setRootViewController(initial);
  window->makeKeyAndVisible();
  if (application->host_) application->host_->attach(window);
  application->installRunLoopStages();
  application->delegate_->applicationDidBecomeActive(application);
  return application;
}

void UIApplication::installRunLoopStages() {
  auto& loop = NSRunLoop::mainRunLoop();
  // The loop outlives the application, so its stages hold it weakly and do nothing once it is
  // gone.
  Weak<UIApplication> weakApp = selfAs<UIApplication>();
  loop.addStage([weakApp](NSTimeInterval) {
    if (auto app = weakApp.lock(); app && app->host_) app->host_->pumpEvents();
    return NSRunLoop::kNever;
  });
  loop.addStage([weakApp](NSTimeInterval) {
    // window_ is used untested: launch sets it before it installs the stages.
    if (auto app = weakApp.lock()) app->window_->layoutIfNeeded();
    return NSRunLoop::kNever;
  });
  loop.addStage([](NSTimeInterval now) {
    // While animations run, the stage asks for another turn one frame later: at 10 s it answers
    // about 10.0167 s. It needs no application, since advance is static.
    return UIViewAnimation::advance(now) ? now + kFrameInterval : NSRunLoop::kNever;
  });
  loop.addStage([weakApp](NSTimeInterval) {
    auto app = weakApp.lock();
    // No damage, no frame.
    if (app && app->host_ && app->host_->drawsEveryChange() && app->window_->needsDisplay()) {
      app->host_->render(*app->window_);
    }
    return NSRunLoop::kNever;
  });
  if (host_) {
    // The host does the waiting, with the loop's deadline passed on to it. With no host, the
    // loop's waiter is left as it was.
    loop.setWaiter([weakApp](NSTimeInterval deadline) {
      if (auto app = weakApp.lock(); app && app->host_) app->host_->waitForEvents(deadline);
    });
  }
}

bool UIApplication::openURL(const Strong<NSURL>& url) {
  return urlOpener_.open(url);
}

void UIApplication::handleEvent(UIApplicationEvent event) {
  // A strong reference for the length of the callback, so the application outlives whatever the
  // delegate releases.
  auto self = selfAs<UIApplication>();
  switch (event) {
    case UIApplicationEvent::willResignActive:
      delegate_->applicationWillResignActive(self);
      break;
    case UIApplicationEvent::didEnterBackground:
      delegate_->applicationDidEnterBackground(self);
      break;
    case UIApplicationEvent::willEnterForeground:
      delegate_->applicationWillEnterForeground(self);
      break;
    case UIApplicationEvent::didBecomeActive:
      delegate_->applicationDidBecomeActive(self);
      break;
    case UIApplicationEvent::willTerminate:
      // The delegate is told first, while timers still exist and the loop has not been told to
      // stop.
      delegate_->applicationWillTerminate(self);
      NSRunLoop::mainRunLoop().invalidateTimers();
      NSRunLoop::mainRunLoop().stop();
      break;
  }
}

void UIApplication::sendTouch(const UITouch& touch) {
  // A touch that arrives before launch has made the window is dropped.
  if (window_) window_->sendTouch(touch);
}
