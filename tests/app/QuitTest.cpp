// A quit in each phase of the app: the terminate event invalidates every timer, so once the app's
// objects go at the end of the process, nothing is left that only a timer kept alive (the
// listening screen and its repeating timer would otherwise hold each other for ever).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSTimer.h"
#include "platform/ui/UILabel.h"
#include "promo/KTMoreAppsView.h"
#include "screens/KTRecordingViewController.h"
#include "tests/harness/AppHarness.h"

namespace {

struct Phase {
  const char* name;
  std::function<void(AppHarness&)> reach;
};

void PrintTo(const Phase& phase, std::ostream* out) {
  *out << phase.name;
}

void startTranslating(AppHarness& app) {
  auto button = findButtonTitled(app.window(), "Translate");
  ASSERT_TRUE(button);
  app.tap(button);
  ASSERT_TRUE(app.top<KTRecordingViewController>());
}

std::string progressText(AppHarness& app) {
  auto screen = app.top<KTRecordingViewController>();
  auto label = screen ? screen->progressLabel() : nullptr;
  return label ? label->text() : "";
}

class QuitInPhase : public testing::TestWithParam<Phase> {};

TEST_P(QuitInPhase, InvalidatesEveryTimerAndLeavesNothingThatATimerKeptAlive) {
  AppHarness app;
  GetParam().reach(app);
  ASSERT_FALSE(testing::Test::HasFatalFailure());
  std::vector<Weak<UIViewController>> screens;
  for (const auto& screen : app.navigation()->viewControllers()) screens.push_back(screen);
  auto recording = app.top<KTRecordingViewController>();
  Strong<NSTimer> timer = recording ? recording->progressTimerForTesting() : nullptr;
  recording.reset();

  app.quit();

  EXPECT_EQ(NSRunLoop::mainRunLoop().nextTimerDate(), NSRunLoop::kNever);
  if (timer) {
    EXPECT_FALSE(timer->isValid());
  }
  for (const auto& screen : screens) EXPECT_TRUE(screen.expired()) << "a screen outlived the app";
}

INSTANTIATE_TEST_SUITE_P(
    Phases, QuitInPhase,
    testing::Values(Phase{"MainScreen", [](AppHarness&) {}},
                    Phase{"Recording",
                          [](AppHarness& app) {
                            startTranslating(app);
                            app.runFor(1);
                            EXPECT_EQ(progressText(app), "Listening...");
                          }},
                    Phase{"Analysing",
                          [](AppHarness& app) {
                            startTranslating(app);
                            app.runFor(4.2);  // recording takes 3.975 s, analysing 1.8 s or more
                            EXPECT_EQ(progressText(app), "Analyzing");
                          }},
                    Phase{"PanelSliding",
                          [](AppHarness& app) {
                            app.runFor(1);
                            app.tap(CGPoint{30, 145});  // the collapsed panel's handle
                            app.runFor(0.3);
                            auto panel = KTMoreAppsView::sharedInstance();
                            EXPECT_NE(panel->presentationFrame(), panel->frame());
                          }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
