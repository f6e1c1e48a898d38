// Long use in one process: rounds of translate, play the sound, open the panel, open the
// promotion page, close the panel, each step drawn, on the run loop's manual clock (300 real
// translations would take 40 minutes). Reads resident memory, open files and threads after
// launch, at the start (once warm-up rounds have shown every phrase, so that the one-time start
// of fonts, sound device and the bounded text cache is behind) and at the end, each time once
// the page openers have ended. The page opener is a stand-in that only exits, first on PATH.
// Goal: from start to end resident memory grows by less than 2 MB, with the same files and
// threads. Exit status 1 on a miss, 2 when it cannot measure.
//
//   bench_mixed_soak [ROUNDS]     (300 rounds by default)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/ProcessFigures.h"
#include "platform/foundation/ProcessLauncher.h"
#include "platform/ui/UILabel.h"
#include "promo/KTMoreAppsView.h"
#include "screens/KTViewController.h"
#include "tests/harness/AppHarness.h"
#include "tests/harness/TemporaryFolder.h"

namespace {

constexpr double kGrowthGoalMegabytes = 2;
constexpr NSTimeInterval kSlideRest = 1;        // past the panel's 0.8 s slide
constexpr NSTimeInterval kTranslationEnd = 12;  // past both phases and the way back
constexpr NSTimeInterval kSoundRest = 1;
constexpr int kMostWarmUpRounds = 2000;

// A stand-in "xdg-open" first on PATH while it lives, so no browser opens.
class StandInOpener {
 public:
  StandInOpener() {
    std::string script = folder_.write("xdg-open", "#!/bin/sh\nexit 0\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    setenv("PATH", (folder_.path() + ":" + (path ? path : "")).c_str(), 1);
  }

 private:
  TemporaryFolder folder_;
};

class MixedRound {
 public:
  explicit MixedRound(AppHarness& app) : app_(app) {
    main_ = app.top<KTViewController>();
    panel_ = std::dynamic_pointer_cast<KTMoreAppsView>(main_ ? main_->moreAppsView() : nullptr);
    translate_ = findButtonTitled(app.window(), "Translate");
    sound_ = findButtonTitled(app.window(), "Play sound");
    if (!panel_ || !translate_ || !sound_) {
      BenchSupport::fail("the main screen lacks its panel, Translate or Play sound");
    }
  }

  // Answers the phrase that the translation showed.
  std::string run() {
    tapAndRest(translate_, kTranslationEnd);
    if (app_.navigation()->viewControllers().size() != 1) {
      BenchSupport::fail("a translation did not come back to the main screen");
    }
    tapAndRest(sound_, kSoundRest);
    tapAndRest(panel_->btnShow(), kSlideRest);
    tapAndRest(panel_->btnLaunchBrowser(), 0);
    tapAndRest(panel_->btnHide(), kSlideRest);
    auto label = main_->resultingLabel();
    return label ? label->text() : "";
  }

  std::size_t phraseCount() { return main_->translations()->count(); }

 private:
  void tapAndRest(const Strong<UIView>& view, NSTimeInterval rest) {
    app_.tap(view);
    if (rest > 0) app_.runFor(rest);
    app_.host().render(*app_.window());  // drawn as on screen
  }

  AppHarness& app_;
  Strong<KTViewController> main_;
  Strong<KTMoreAppsView> panel_;
  Strong<UIView> translate_, sound_;
};

ProcessFigures figuresOnceOpenersEnded() {
  if (!ProcessLauncher::shared().waitForChildren(std::chrono::seconds(30))) {
    BenchSupport::fail("a page opener did not end");
  }
  return ProcessFigures::now();
}

void print(const char* when, const ProcessFigures& figures) {
  std::printf("  %-24s resident %6.1f MB, %3d open files, %2d threads\n", when,
              figures.residentMegabytes(), figures.openFiles, figures.threads);
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = argc > 1 ? std::atoi(argv[1]) : 300;
  if (argc > 2 || rounds < 1) BenchSupport::fail("usage: bench_mixed_soak [ROUNDS]");
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // a sound device, but no speaker, unless told
  StandInOpener opener;

  AppHarness app;
  app.runFor(kSlideRest);  // the panel's collapse
  MixedRound round(app);
  ProcessFigures launched = figuresOnceOpenersEnded();
  std::set<std::string> phrasesShown;
  int warmUpRounds = 0;
  while (phrasesShown.size() < round.phraseCount()) {
    if (++warmUpRounds > kMostWarmUpRounds)
      BenchSupport::fail("warm-up rounds never showed all phrases");
    phrasesShown.insert(round.run());
  }
  ProcessFigures start = figuresOnceOpenersEnded();
  auto started = std::chrono::steady_clock::now();
  NSTimeInterval appStarted = app.now();
  for (int i = 0; i < rounds; ++i) round.run();
  ProcessFigures end = figuresOnceOpenersEnded();
  double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  std::printf(
      "Mixed soak: %d rounds of translate, sound, panel open, page, panel close, drawn,\n"
      "on the manual clock (%.0f s of app time in %.1f s)\n",
      rounds, app.now() - appStarted, seconds);
  print("after launch", launched);
  char warmedUp[64];
  std::snprintf(warmedUp, sizeof warmedUp, "start (%d warm-ups)", warmUpRounds);
  print(warmedUp, start);
  print("end", end);
  double growth = end.residentMegabytes() - start.residentMegabytes();
  bool met = BenchSupport::checkGoal("growth", growth, kGrowthGoalMegabytes, " MB");
  met &= BenchSupport::checkGoal("change in open files", std::abs(end.openFiles - start.openFiles),
                                 0, "");
  met &= BenchSupport::checkGoal("change in threads", std::abs(end.threads - start.threads), 0, "");
  return met ? 0 : 1;
}
