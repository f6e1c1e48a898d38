// Launches the whole app in-process, headless, on a manual clock, from the built bundle.
// Taps go through hit testing like real input. One per test.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/sdl/SdlWindowHost.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"

class AppHarness {
 public:
  struct Options {
    std::string bundlePath = KT_BUNDLE_DIR;
    int idiom = 0;
    float scale = 2;
    // Draw after every pass that changed something, as the app does, instead of only when a
    // picture is taken.
    bool drawEveryChange = false;
  };
  AppHarness() : AppHarness(Options{}) {}
  explicit AppHarness(const Options& options);
  ~AppHarness();

  ManualClock& clock() { return *clock_; }
  NSTimeInterval now() const { return clock_->now(); }
  // One pass of the run loop at the current instant.
  void runOnce();
  // Moves the clock forward, firing every timer at its exact date on the way.
  void runFor(NSTimeInterval seconds);
  void runUntil(NSTimeInterval instant);
  // A press and release at a window point, then one pass.
  void tap(CGPoint point);
  // Taps the centre of a view, wherever it is on screen.
  void tap(const Strong<UIView>& view);
  // Quits as the app does when its window closes or a signal arrives: the terminate event, then
  // the app's objects are let go as at the end of the process, the run loop left as it is
  // (also by the destructor). Nothing but the destructor may follow.
  void quit();

  Strong<UIApplication> application() const { return application_; }
  Strong<UIWindow> window() const { return application_->keyWindow(); }
  Strong<UINavigationController> navigation() const;
  Strong<UIViewController> topController() const;
  template <class T>
  std::shared_ptr<T> top() const {
    return std::dynamic_pointer_cast<T>(topController());
  }
  SdlWindowHost& host() { return *host_; }
  // Draws what changed since the last picture, as a frame of the app does.
  void draw();
  // Draws what changed and writes it to <build>/screenshots/<name>.png; answers the path.
  std::string screenshot(const std::string& name);
  // The colour at a point after drawing now, 0xRRGGBBAA.
  uint32_t pixelAt(CGPoint point);
  // Draws what changed since the last picture, as a frame of the app does, and answers the
  // whole picture, to read many pixels at once.
  SdlWindowHost::Snapshot snapshot();
  // The same state drawn from nothing: everything redrawn.
  SdlWindowHost::Snapshot redrawnSnapshot();

 private:
  std::shared_ptr<ManualClock> clock_;
  std::shared_ptr<SdlWindowHost> host_;
  Strong<UIApplication> application_;
  bool quit_ = false;
};

// Finds a view of the tree by predicate, depth first.
Strong<UIView> findView(const Strong<UIView>& root, const std::function<bool(UIView&)>& matches);
// The first button of the tree with that title.
Strong<UIView> findButtonTitled(const Strong<UIView>& root, const std::string& title);
