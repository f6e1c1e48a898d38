/*
 * Exercises application launch, from the first screen and the delegate's window to life-cycle
 * events, random seeding and launches that must fail. Some tests run the whole app through
 * AppHarness, while others call a bare delegate or UIApplication::launch directly. They share
 * process-wide state, such as the audio session, the random() sequence, the main bundle path and
 * the device's idiom, so a test sets what it depends on before it acts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>

#include "app/AppClasses.h"
#include "app/KTAppDelegate.h"
#include "platform/av/AVAudioSession.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSString.h"
#include "platform/foundation/NSTimer.h"
#include "platform/ui/UIDevice.h"
#include "screens/KTViewController.h"
#include "tests/harness/AppHarness.h"
#include "tests/harness/TempBundle.h"

TEST(Launch, ShowsTheMainScreenWithPlaybackCategoryAndStoredWindow) {
  AppHarness app;
  auto delegate = std::dynamic_pointer_cast<KTAppDelegate>(app.application()->delegateObject());
  ASSERT_TRUE(delegate);
  EXPECT_EQ(delegate->window(), app.window());
  EXPECT_EQ(AVAudioSession::sharedInstance()->category(), AVAudioSessionCategoryPlayback);
  auto nav = app.navigation();
  ASSERT_TRUE(nav);
  ASSERT_EQ(nav->viewControllers().size(), 1u);
  auto main = app.top<KTViewController>();
  ASSERT_TRUE(main);
  EXPECT_EQ(main->view()->window(), app.window());
  ASSERT_TRUE(main->resultingLabel());
  // setResultingLabel gives the label this face, so the check covers the outlet's setter as well
  // as the connection.
  EXPECT_EQ(main->resultingLabel()->font()->fontName(), "HelveticaRoundedLTStd-Bd");
}

// Calls the delegate without an application: the first call has no options either, the second
// carries a URL to open.
TEST(Launch, TheLaunchCallbackAnswersYesWhateverTheOptions) {
  auto delegate = alloc<KTAppDelegate>();
  auto options = std::make_shared<NSDictionary>(std::map<std::string, id>{
      {"UIApplicationLaunchOptionsURLKey", NSString::stringWithString("pets://x")}});
  EXPECT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(nullptr, nullptr));
  EXPECT_TRUE(delegate->applicationDidFinishLaunchingWithOptions(nullptr, options));
  EXPECT_EQ(AVAudioSession::sharedInstance()->category(), AVAudioSessionCategoryPlayback);
}

TEST(Launch, TheDelegateKeepsTheWindowItIsGiven) {
  auto delegate = alloc<KTAppDelegate>();
  EXPECT_EQ(delegate->window(), nullptr);
  // A weak reference observes the window without keeping it alive, so its expiry shows when the
  // delegate lets go.
  Weak<UIWindow> watch;
  {
    // The test's own strong reference ends with this block; from then on the delegate's must be
    // what keeps the window.
    auto window = alloc<UIWindow>();
    watch = window;
    delegate->setWindow(window);
  }
  ASSERT_FALSE(watch.expired());
  // The temporary from lock() lasts just for this statement, so the next check again depends on
  // the delegate's own reference.
  delegate->setWindow(watch.lock());  // the same window again stays held
  EXPECT_FALSE(watch.expired());
  delegate->setWindow(nullptr);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(delegate->window(), nullptr);
}

TEST(Launch, LifeCycleEventsChangeNothingAndQuitEndsTheLoop) {
  AppHarness app;
  auto main = app.top<KTViewController>();
  std::string text = main->resultingLabel()->text();
  for (auto event :
       {UIApplicationEvent::willResignActive, UIApplicationEvent::didEnterBackground,
        UIApplicationEvent::willEnterForeground, UIApplicationEvent::didBecomeActive}) {
    app.application()->handleEvent(event);
  }
  EXPECT_EQ(app.top<KTViewController>(), main);
  EXPECT_EQ(main->resultingLabel()->text(), text);
  // The quit is sent from a timer because it has to arrive while run() below is already looping.
  NSTimer::scheduledTimerWithTimeInterval(1, false, [&](NSTimer&) {
    app.application()->handleEvent(UIApplicationEvent::willTerminate);
  });
  bool watchdogFired = false;
  // If the quit failed to end the loop, run() would not return; this later timer stops it and
  // turns a hang into a failed check.
  auto watchdog = NSTimer::scheduledTimerWithTimeInterval(5, false, [&](NSTimer&) {
    watchdogFired = true;
    NSRunLoop::mainRunLoop().stop();
  });
  NSRunLoop::mainRunLoop().run();  // returns once the quit arrives
  EXPECT_FALSE(watchdogFired);
  // The clock shows that the loop ended at the one-second quit, well before the five-second
  // watchdog.
  EXPECT_EQ(app.now(), 1001);
  // The watchdog is still pending after a good quit, and its closure refers to this test's locals,
  // so it is cancelled before they go out of scope.
  watchdog->invalidate();
}

// Each launch seeds random() afresh from the system, so launches do not repeat one another's
// phrases.
TEST(Launch, EachLaunchStartsItsOwnRandomSequence) {
  // An unseeded program's random() behaves as if seeded with 1, so this draw is what a launch that
  // forgot to seed would produce.
  srandom(1);
  const long unseededFirst = random();
  std::set<long> firstDraws;
  for (int launch = 0; launch < 5; ++launch) {
    auto delegate = alloc<KTAppDelegate>();
    delegate->applicationDidFinishLaunchingWithOptions(nullptr, nullptr);
    long first = random();
    EXPECT_NE(first, unseededFirst) << "launch " << launch << " kept the default sequence";
    firstDraws.insert(first);
  }
  // The set drops duplicates, so a size of 5 means that no two launches began with the same
  // number.
  EXPECT_EQ(firstDraws.size(), 5u);
}

// A launch whose interface description fails stops before the window system is made, so no
// empty window flashes up.
struct BrokenLaunch {
  const char* name;
  int idiom;
  const char* missingFile;
  const char* storyboardText;  // written over Main.storyboard when not null
  const char* message;
};

class LaunchFailure : public testing::TestWithParam<BrokenLaunch> {};

// Launches without AppHarness, so the test itself registers the classes and sets the bundle path
// and idiom, all before launch() reads them.
TEST_P(LaunchFailure, StopsWithItsMessageBeforeAnyWindowIsMade) {
  const BrokenLaunch& broken = GetParam();
  TempBundle bundle({broken.missingFile});
  if (broken.storyboardText) {
    std::ofstream(bundle.path() + "/Main.storyboard") << broken.storyboardText;
  }
  registerAppClasses();
  NSBundle::setMainBundlePath(bundle.path());
  UIDevice::currentDevice()->setUserInterfaceIdiom(broken.idiom);
  bool hostMade = false;
  try {
    // The factory stands where the window system would be made; it just records that the launch
    // got that far and returns no host.
    UIApplication::launch("", "KTAppDelegate", [&] {
      hostMade = true;
      return std::shared_ptr<WindowHost>();
    });
    // Reached when launch() returns without throwing. It records the failure and carries on, so
    // the cleanup below still runs.
    ADD_FAILURE() << "the launch went on";
  } catch (const std::exception& error) {
    EXPECT_THAT(error.what(), testing::HasSubstr(broken.message));
  }
  EXPECT_FALSE(hostMade);
  // Drops the application that the failed launch may have left behind, so that it does not reach
  // the tests that follow.
  UIApplication::resetSharedApplication();
  NSBundle::setMainBundlePath("");
}

// The number after the file name is a line: 1 for the unclosed tag, which sits on the first line,
// and 0 for a file that is not there. The pad case removes the "~ipad" description, since that is
// the one a pad loads.
INSTANTIATE_TEST_SUITE_P(
    Launch, LaunchFailure,
    testing::Values(BrokenLaunch{"PhoneDescriptionBroken", UIUserInterfaceIdiomPhone, "",
                                 "<storyboard>", "Main.storyboard:1: not well-formed XML"},
                    BrokenLaunch{"PhoneDescriptionMissing", UIUserInterfaceIdiomPhone,
                                 "Main.storyboard", nullptr,
                                 "Main.storyboard:0: the interface description is missing"},
                    BrokenLaunch{"PadDescriptionMissing", UIUserInterfaceIdiomPad,
                                 "Main~ipad.storyboard", nullptr,
                                 "Main~ipad.storyboard:0: the interface description is missing"}),
    [](const auto& info) { return std::string(info.param.name); });
