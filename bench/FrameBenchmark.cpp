// What one tick of the listening screen costs to show, off-screen: the timer's firing, layout
// and the frame it draws, in the app's own run loop on the manual clock, against the floor (a
// bare SDL program clearing the same surface, filling one bar and presenting), the two taken
// in turn, tick by tick. Phone and pad, at scale 1 and 2, each in a process of its own.
// Goal: the app's median at most 1.5 times the floor's.
//
//   bench_frame                        every configuration; exits 1 when one misses its goal
//   bench_frame --one IDIOM SCALE      one configuration (phone or pad; 1 or 2)
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/BareSdlFloor.h"
#include "bench/BenchSupport.h"
#include "platform/ui/UIButton.h"
#include "screens/KTRecordingViewController.h"
#include "tests/harness/AppHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGoalRatio = 1.5;
constexpr int kRecordingTicks = 265;
constexpr int kTranslations = 3;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

Strong<UIButton> translateButton(AppHarness& app) {
  return BenchSupport::buttonTitled(app.window(), "Translate");
}

SDL_Rect inPixels(const CGRect& rect, float scale) {
  return SDL_Rect{static_cast<int>(rect.x() * scale), static_cast<int>(rect.y() * scale),
                  static_cast<int>(rect.width() * scale), static_cast<int>(rect.height() * scale)};
}

bool measureOne(const std::string& idiom, float scale) {
  AppHarness::Options options;
  options.idiom = idiom == "pad" ? 1 : 0;
  options.scale = scale;
  options.drawEveryChange = true;
  AppHarness app(options);
  app.runFor(1);  // the panel's collapse
  auto shot = app.host().snapshot();
  auto floor = BareSdlFloor::onSurface(shot.width, shot.height);
  if (!floor) BenchSupport::fail("cannot make the floor's surface");

  std::vector<double> appFrames, floorFrames;
  for (int round = 0; round < kTranslations; ++round) {
    auto button = translateButton(app);
    if (!button) BenchSupport::fail("no Translate button on the main screen");
    app.tap(button);
    auto screen = app.top<KTRecordingViewController>();
    if (!screen || !screen->progressForegroundView()) {
      BenchSupport::fail("the listening screen did not come up");
    }
    auto bar = screen->progressForegroundView();
    for (int tick = 0; tick < kRecordingTicks; ++tick) {
      auto timer = screen->progressTimerForTesting();
      auto start = Clock::now();
      app.runUntil(timer->fireDate());
      appFrames.push_back(millisecondsSince(start));
      SDL_Rect pixels = inPixels(bar->frameInWindow(), scale);
      start = Clock::now();
      floor->frame(pixels);
      floorFrames.push_back(millisecondsSince(start));
    }
    app.runFor(10);  // the analysing phase and the way back
  }
  double appMedian = BenchSupport::median(appFrames);
  double floorMedian = BenchSupport::median(floorFrames);
  std::printf(
      "%s at scale %g (%d x %d pixels), %zu ticks: app median %.3f ms (p95 %.3f ms), "
      "floor median %.3f ms (p95 %.3f ms)\n",
      idiom.c_str(), scale, shot.width, shot.height, appFrames.size(), appMedian,
      BenchSupport::quantile(appFrames, 0.95), floorMedian,
      BenchSupport::quantile(floorFrames, 0.95));
  return BenchSupport::checkGoal("app / floor", appMedian / floorMedian, kGoalRatio, "x");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--one") == 0) {
    std::string idiom = argv[2];
    float scale = std::strtof(argv[3], nullptr);
    if ((idiom != "phone" && idiom != "pad") || (scale != 1 && scale != 2)) {
      BenchSupport::fail("usage: bench_frame [--one phone|pad 1|2]");
    }
    return measureOne(idiom, scale) ? 0 : 1;
  }
  if (argc != 1) BenchSupport::fail("usage: bench_frame [--one phone|pad 1|2]");
  std::printf(
      "One listening-screen tick's frame off-screen, against a bare SDL clear, bar and "
      "present of the same surface\n");
  bool met = true;
  for (const char* idiom : {"phone", "pad"}) {
    for (const char* scale : {"1", "2"}) met &= BenchSupport::runSelf({"--one", idiom, scale}, {});
  }
  return met ? 0 : 1;
}
