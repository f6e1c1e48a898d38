/*
 * Runs the real app inside a test: it launches the app on a headless window with a manual clock,
 * sends it touches, moves time on through the main run loop and reads back what is drawn. The
 * constructor prepares shared state (bundle path, fonts, device idiom, run loop) before the
 * launch, and the destructor clears much of it, so harnesses must follow one another and not
 * overlap. Two free functions search a view tree for the views to act on.
 */
#include "tests/harness/AppHarness.h"

#include <filesystem>

#include "app/AppClasses.h"
#include "app/KTAppDelegate.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/ui/FontCatalog.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIViewAnimation.h"

AppHarness::AppHarness(const Options& options) : clock_(std::make_shared<ManualClock>(1000)) {
  registerAppClasses();
  NSBundle::setMainBundlePath(options.bundlePath);
  FontCatalog::shared().reset();
  UIDevice::currentDevice()->setUserInterfaceIdiom(options.idiom);
  auto& loop = NSRunLoop::mainRunLoop();
  loop.reset();
  loop.setClock(clock_);
  SdlWindowHost::Options hostOptions;
  hostOptions.headless = true;
  hostOptions.scale = options.scale;
  hostOptions.drawOnRequestOnly = !options.drawEveryChange;
  host_ = SdlWindowHost::create(hostOptions);
  // Launched last, so that the app starts with the manual clock, the bundle and the idiom already
  // in place.
  application_ = UIApplication::launch("", "KTAppDelegate", host_);
}

AppHarness::~AppHarness() {
  // After a quit the run loop stays as the app leaves it, so a leak checker at exit sees what
  // the real process would leave; the next harness resets it anyway.
  if (!quit_) NSRunLoop::mainRunLoop().reset();
  UIViewAnimation::reset();
  UIApplication::resetSharedApplication();
  NSBundle::setMainBundlePath("");
}

void AppHarness::runOnce() {
  NSRunLoop::mainRunLoop().runOnce();
}

void AppHarness::runFor(NSTimeInterval seconds) {
  runUntil(now() + seconds);
}

void AppHarness::runUntil(NSTimeInterval instant) {
  NSRunLoop::mainRunLoop().runUntil(instant);
}

void AppHarness::tap(CGPoint point) {
  application_->sendTouch({point, UITouchPhase::began});
  application_->sendTouch({point, UITouchPhase::ended});
  // One turn of the run loop, so that work the touch has queued can run before the test looks at
  // the result.
  runOnce();
}

void AppHarness::tap(const Strong<UIView>& view) {
  // Taps the centre: a frame at (10, 20) of 100 by 40 is touched at (60, 40). Only the point is
  // sent on, so a view lying on top may take the touch.
  CGRect frame = view->frameInWindow();
  tap(CGPoint{frame.x() + frame.width() / 2, frame.y() + frame.height() / 2});
}

void AppHarness::quit() {
  quit_ = true;
  application_->handleEvent(UIApplicationEvent::willTerminate);
  // application_ is null from here on, so no tap may follow a quit.
  application_.reset();
  UIApplication::resetSharedApplication();
}

Strong<UINavigationController> AppHarness::navigation() const {
  // Null when the root is some other kind of controller; topController() then answers the root
  // itself.
  return std::dynamic_pointer_cast<UINavigationController>(window()->rootViewController());
}

Strong<UIViewController> AppHarness::topController() const {
  auto nav = navigation();
  return nav ? nav->topViewController() : window()->rootViewController();
}

void AppHarness::draw() {
  host_->render(*window());
}

std::string AppHarness::screenshot(const std::string& name) {
  host_->render(*window());
  std::filesystem::path folder = std::filesystem::path(KT_BUNDLE_DIR).parent_path() / "screenshots";
  std::filesystem::create_directories(folder);
  std::string path = (folder / (name + ".png")).string();
  host_->saveScreenshot(path);
  return path;
}

uint32_t AppHarness::pixelAt(CGPoint point) {
  host_->render(*window());
  // A point for which the host has no pixel reads as 0.
  return host_->pixelAt(point).value_or(0);
}

SdlWindowHost::Snapshot AppHarness::snapshot() {
  host_->render(*window());
  return host_->snapshot();
}

SdlWindowHost::Snapshot AppHarness::redrawnSnapshot() {
  // Asks for a new display first, so the snapshot does not rest on an earlier drawing.
  window()->setNeedsDisplayForWindow();
  return snapshot();
}

Strong<UIView> findView(const Strong<UIView>& root, const std::function<bool(UIView&)>& matches) {
  if (!root) return nullptr;
  // A parent is tested before its children, and the first match in subview order wins.
  if (matches(*root)) return root;
  for (const auto& child : root->subviews()) {
    if (auto found = findView(child, matches)) return found;
  }
  return nullptr;
}

Strong<UIView> findButtonTitled(const Strong<UIView>& root, const std::string& title) {
  return findView(root, [&](UIView& view) {
    auto* button = dynamic_cast<UIButton*>(&view);
    return button && button->title() == title;
  });
}
