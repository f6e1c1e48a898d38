// Memory over long use: 1,000 open-and-close rounds of the promotion panel and 300 whole
// translations in one process, drawn after every change as on screen, but on the run loop's
// manual clock (300 translations take 37 minutes on the wall clock). Resident memory is read
// after the first round of each and at the end. Goal: it grows by less than 2 MB.
//
//   bench_soak [PANEL_ROUNDS TRANSLATIONS]
#include <cstdio>
#include <cstdlib>

#include "bench/BenchSupport.h"
#include "platform/ui/UIButton.h"
#include "promo/KTMoreAppsView.h"
#include "screens/KTViewController.h"
#include "tests/harness/AppHarness.h"

namespace {

constexpr double kGoalMegabytes = 2;
constexpr NSTimeInterval kSlideRest = 1;        // past the panel's 0.8 s slide
constexpr NSTimeInterval kTranslationEnd = 12;  // past both phases and the way back

Strong<UIButton> translateButton(AppHarness& app) {
  return BenchSupport::buttonTitled(app.window(), "Translate");
}

double megabytes(std::size_t bytes) {
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  int panelRounds = argc == 3 ? std::atoi(argv[1]) : 1000;
  int translations = argc == 3 ? std::atoi(argv[2]) : 300;
  if (argc != 1 && argc != 3) BenchSupport::fail("usage: bench_soak [PANEL_ROUNDS TRANSLATIONS]");
  if (panelRounds < 1 || translations < 1) BenchSupport::fail("counts must be at least 1");

  AppHarness::Options options;
  options.drawEveryChange = true;
  AppHarness app(options);
  app.runFor(kSlideRest);  // the panel's collapse
  auto main = app.top<KTViewController>();
  auto panel = std::dynamic_pointer_cast<KTMoreAppsView>(main ? main->moreAppsView() : nullptr);
  auto button = translateButton(app);
  if (!panel || !button) BenchSupport::fail("the main screen lacks its panel or Translate button");

  auto panelRound = [&] {
    app.tap(panel->btnShow());
    app.runFor(kSlideRest);
    app.tap(panel->btnHide());
    app.runFor(kSlideRest);
  };
  auto translation = [&] {
    app.tap(button);
    app.runFor(kTranslationEnd);
    if (app.navigation()->viewControllers().size() != 1) {
      BenchSupport::fail("a translation did not come back to the main screen");
    }
  };
  panelRound();
  translation();
  std::size_t first = BenchSupport::residentBytes();
  for (int i = 1; i < panelRounds; ++i) panelRound();
  for (int i = 1; i < translations; ++i) translation();
  std::size_t last = BenchSupport::residentBytes();

  std::printf("Soak: %d panel rounds and %d translations, drawn, on the manual clock\n",
              panelRounds, translations);
  std::printf("  resident after the first round of each %.1f MB, at the end %.1f MB\n",
              megabytes(first), megabytes(last));
  double growth = megabytes(last) - megabytes(first);
  return BenchSupport::checkGoal("growth", growth, kGoalMegabytes, " MB") ? 0 : 1;
}
