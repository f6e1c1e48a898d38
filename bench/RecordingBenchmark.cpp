// How well the listening screen keeps time in the real run loop on the monotonic clock: the
// recording phase's length against its nominal 265 x 0.015 s = 3.975 s, and how late each of its
// ticks comes. Runs the whole app headless (at scale 2 unless SDLKIT_SCALE says otherwise), so
// the loop sleeps on the clock between ticks and draws after each one, as it does on screen.
// Goals: the phase within 2 ms of nominal, the median lateness under 0.5 ms; it exits 1 when
// one is missed.
//
//   bench_recording [runs]           phone and pad, each in a process of its own, from `runs`
//                                    recording phases (default 3)
//   bench_recording --one [runs]     the idiom SDLKIT_IDIOM names, in this process
//   bench_recording --benchmark      a Google Benchmark run in this process, then the figures
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/AppClasses.h"
#include "bench/BenchSupport.h"
#include "bench/TickRecorderView.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/sdl/SdlWindowHost.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "screens/KTRecordingViewController.h"

namespace {

constexpr int kRecordingTicks = 265;
constexpr double kNominalPhase = kRecordingTicks * 0.015;
constexpr double kGoalPhaseErrorMs = 2;
constexpr double kGoalMedianLatenessMs = 0.5;

struct RecordingRun {
  double phaseSeconds = 0;       // from the timer's start to the last recording tick
  std::vector<double> lateness;  // per tick: when it came minus when it was due, in seconds
};

void fail(const char* message) {
  BenchSupport::fail(std::string("bench_recording: ") + message);
}

// Launches the app, taps Translate and runs the loop until the recording phase ends.
RecordingRun measureRecordingPhase(const std::shared_ptr<SdlWindowHost>& host) {
  auto& loop = NSRunLoop::mainRunLoop();
  loop.reset();  // the monotonic clock, no stages left from an earlier run
  auto application = UIApplication::launch("", "KTAppDelegate", host);
  auto navigation = std::dynamic_pointer_cast<UINavigationController>(
      application->keyWindow()->rootViewController());
  if (!navigation) fail("the app shows no navigation controller");
  auto button = BenchSupport::buttonTitled(navigation->view(), "Translate");
  if (!button) fail("no Translate button on the main screen");
  button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  auto screen =
      std::dynamic_pointer_cast<KTRecordingViewController>(navigation->topViewController());
  if (!screen || !screen->progressForegroundView()) fail("the listening screen did not come up");

  // Put the recorder in the real bar's place before the first tick, 15 ms away.
  auto recorder = TickRecorderView::replaceBarOf(*screen);
  if (!recorder) fail("the listening screen has no bar");
  recorder->stopWhen = [](const TickRecorderView& bar) {
    return static_cast<int>(bar.ticks().size()) == kRecordingTicks;
  };

  auto timer = screen->progressTimerForTesting();
  const double interval = timer->timeInterval();
  const double start = timer->fireDate() - interval;
  loop.runUntil(start + kNominalPhase + 1.0);

  RecordingRun run;
  const auto& ticks = recorder->ticks();
  if (static_cast<int>(ticks.size()) != kRecordingTicks) fail("the phase did not end");
  run.phaseSeconds = ticks.back().at - start;
  for (int k = 1; k <= kRecordingTicks; ++k) {
    run.lateness.push_back(ticks[k - 1].at - (start + k * interval));
  }
  loop.reset();
  UIApplication::resetSharedApplication();
  return run;
}

double quantile(const std::vector<double>& values, double q) {
  return BenchSupport::quantile(values, q);
}

std::shared_ptr<SdlWindowHost> headlessHost() {
  static std::shared_ptr<SdlWindowHost> host = [] {
    registerAppClasses();
    NSBundle::setMainBundlePath(KT_BUNDLE_DIR);
    auto options = SdlWindowHost::Options::fromEnvironment();
    options.headless = true;
    return SdlWindowHost::create(options);
  }();
  if (!host) fail("cannot make an off-screen surface");
  return host;
}

std::vector<RecordingRun>& allRuns() {
  static std::vector<RecordingRun> runs;
  return runs;
}

// Prints the figures; answers whether they meet the goals.
bool printFigures(const std::vector<RecordingRun>& runs) {
  if (runs.empty()) return false;
  std::vector<double> lateness;
  auto host = headlessHost();
  std::printf(
      "\nRecording phase in the real run loop, %s at scale %g (nominal %.3f s, %d ticks of "
      "15 ms)\n",
      UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad ? "pad" : "phone",
      host->scale(), kNominalPhase, kRecordingTicks);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const auto& run = runs[i];
    std::printf(
        "  run %zu: phase %.4f s (%+.3f ms from nominal); tick lateness median %.3f ms, "
        "p95 %.3f ms, max %.3f ms\n",
        i + 1, run.phaseSeconds, (run.phaseSeconds - kNominalPhase) * 1e3,
        quantile(run.lateness, 0.5) * 1e3, quantile(run.lateness, 0.95) * 1e3,
        quantile(run.lateness, 1.0) * 1e3);
    lateness.insert(lateness.end(), run.lateness.begin(), run.lateness.end());
  }
  double worstPhase = 0;
  for (const auto& run : runs) {
    worstPhase = std::max(worstPhase, std::abs(run.phaseSeconds - kNominalPhase));
  }
  std::printf(
      "  all %zu ticks: lateness median %.3f ms, p95 %.3f ms, max %.3f ms; "
      "worst phase error %.3f ms\n",
      lateness.size(), quantile(lateness, 0.5) * 1e3, quantile(lateness, 0.95) * 1e3,
      quantile(lateness, 1.0) * 1e3, worstPhase * 1e3);
  bool met =
      BenchSupport::checkGoal("worst phase error", worstPhase * 1e3, kGoalPhaseErrorMs, " ms");
  met &= BenchSupport::checkGoal("median tick lateness", quantile(lateness, 0.5) * 1e3,
                                 kGoalMedianLatenessMs, " ms");
  return met;
}

void BM_RecordingPhase(benchmark::State& state) {
  auto host = headlessHost();
  for (auto _ : state) {
    auto run = measureRecordingPhase(host);
    state.SetIterationTime(run.phaseSeconds);
    state.counters["phase_error_ms"] = (run.phaseSeconds - kNominalPhase) * 1e3;
    state.counters["median_late_ms"] = quantile(run.lateness, 0.5) * 1e3;
    state.counters["p95_late_ms"] = quantile(run.lateness, 0.95) * 1e3;
    state.counters["max_late_ms"] = quantile(run.lateness, 1.0) * 1e3;
    allRuns().push_back(std::move(run));
  }
}
BENCHMARK(BM_RecordingPhase)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int runsFrom(const char* text) {
  int runs = text ? std::atoi(text) : 3;
  if (runs < 1 || runs > 100) fail("runs must be from 1 to 100");
  return runs;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--benchmark") == 0) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return printFigures(allRuns()) ? 0 : 1;
  }
  if (argc >= 2 && std::strcmp(argv[1], "--one") == 0) {
    int runs = runsFrom(argc >= 3 ? argv[2] : nullptr);
    auto host = headlessHost();
    for (int i = 0; i < runs; ++i) allRuns().push_back(measureRecordingPhase(host));
    return printFigures(allRuns()) ? 0 : 1;
  }
  if (argc > 2) fail("usage: bench_recording [runs] | --one [runs] | --benchmark");
  std::string runs = std::to_string(runsFrom(argc == 2 ? argv[1] : nullptr));
  bool met = true;
  for (const char* idiom : {"phone", "pad"}) {
    met &= BenchSupport::runSelf({"--one", runs}, {{"SDLKIT_IDIOM", idiom}});
  }
  return met ? 0 : 1;
}
