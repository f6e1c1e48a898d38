// Time from the touch that fires playSound: to the first sample of the button sound handed to
// the sound device: hit testing, the action, reading and decoding the file, and the wait for
// the device's next buffer (512 frames, 11.6 ms). Measured twice: while the device runs (a
// sound has just played), and after idle, when the output has closed the device and the touch
// opens it again. The whole app runs headless; the device is the real one when there is one,
// else SDL's dummy driver, which takes buffers at the same pace. Goal: under 15 ms at the 95th
// percentile, both ways. Prints its figures also when run without arguments; exits 1 when a
// goal is missed.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "audio/KTAudioPlayer.h"
#include "bench/BenchSupport.h"
#include "platform/av/AudioOutput.h"
#include "platform/foundation/NSBundle.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/ui/UIButton.h"
#include "tests/harness/AppHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGoalMilliseconds = 15;
constexpr auto kWaitForSound = std::chrono::seconds(2);

// Written by the mixer's thread after each buffer is mixed, read by the benchmark.
std::atomic<bool> watching{false};
std::atomic<Clock::rep> firstSoundAt{0};

void notePostMix(const int16_t* samples, std::size_t count) {
  if (!watching.load(std::memory_order_acquire)) return;
  if (std::any_of(samples, samples + count, [](int16_t sample) { return sample != 0; })) {
    firstSoundAt.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
    watching.store(false, std::memory_order_release);
  }
}

void watchForSound() {
  firstSoundAt.store(0);
  watching.store(true, std::memory_order_release);
}

// When the mixer handed over the first sound since watchForSound(), or nothing.
bool waitForSound(Clock::time_point* at) {
  auto deadline = Clock::now() + kWaitForSound;
  while (Clock::now() < deadline) {
    if (Clock::rep ticks = firstSoundAt.load(std::memory_order_acquire)) {
      *at = Clock::time_point(Clock::duration(ticks));
      return true;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  watching.store(false);
  return false;
}

// Without a sound device the app plays nothing; measure on SDL's dummy driver instead.
void chooseAudioDriver() {
  if (std::getenv("SDL_AUDIODRIVER")) return;
  bool opened = false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 512;
    if (SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0)) {
      opened = true;
      SDL_CloseAudioDevice(device);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (!opened) setenv("SDL_AUDIODRIVER", "dummy", 1);
}

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

struct Figures {
  std::vector<double> whileRunning;  // ms
  std::vector<double> afterIdle;     // ms
  std::string driver;
};

Figures& figures() {
  static Figures all;
  return all;
}

AppHarness& app() {
  static auto* harness = [] {
    chooseAudioDriver();
    SdlAudioOutput::setMixObserver(notePostMix);
    return new AppHarness;
  }();
  return *harness;
}

Strong<UIButton> soundButton() {
  return std::dynamic_pointer_cast<UIButton>(findView(app().window(), [](UIView& view) {
    auto* button = dynamic_cast<UIButton*>(&view);
    return button && button->title() == "Play sound";
  }));
}

std::shared_ptr<SdlAudioOutput> output() {
  return std::dynamic_pointer_cast<SdlAudioOutput>(AudioOutput::shared());
}

void stopTheSound() {
  if (auto player = KTAudioPlayer::sharedInstance()->player()) player->stop();
}

// Lets the run loop's idle check close the device, as an idle minute would.
bool letTheDeviceClose() {
  stopTheSound();
  app().runFor(SdlAudioOutput::kIdleClose + 0.1);
  return !output()->isDeviceOpen();
}

// Taps the sound control and answers how long until its first sample reached the device.
bool timeOneTouch(const Strong<UIButton>& button, double* latency) {
  watchForSound();
  auto touched = Clock::now();
  app().tap(button);
  Clock::time_point handed;
  if (!waitForSound(&handed)) return false;
  *latency = millisecondsBetween(touched, handed);
  if (figures().driver.empty()) {
    const char* driver = SDL_GetCurrentAudioDriver();
    figures().driver = driver ? driver : "none";
  }
  return true;
}

void BM_TouchToFirstSample(benchmark::State& state) {
  bool afterIdle = state.range(0) != 0;
  auto button = soundButton();
  if (!button || !output()) {
    state.SkipWithError("no sound control on the main screen, or no SDL audio output");
    return;
  }
  // Touches land at varied points of the device's buffer period, as a person's would.
  std::minstd_rand random(7);
  std::uniform_int_distribution<int> phase(0, 11600);
  for (auto _ : state) {
    state.PauseTiming();
    if (afterIdle) {
      if (!letTheDeviceClose()) {
        state.SkipWithError("the idle device did not close");
        return;
      }
    } else {
      stopTheSound();
      if (!output()->isDeviceOpen()) output()->open();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(phase(random)));
    state.ResumeTiming();
    double latency = 0;
    if (!timeOneTouch(button, &latency)) {
      state.SkipWithError("the sound never reached the device");
      return;
    }
    (afterIdle ? figures().afterIdle : figures().whileRunning).push_back(latency);
    state.SetIterationTime(latency / 1000);
  }
}
BENCHMARK(BM_TouchToFirstSample)
    ->ArgName("after_idle")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The part of it spent reading and decoding the file.
void BM_DecodeButtonSound(benchmark::State& state) {
  app();
  auto url = NSURL::fileURLWithPath(NSBundle::mainBundle()->pathForResource("select", "mp3"));
  for (auto _ : state) {
    auto player = alloc<AVAudioPlayer>()->initWithContentsOfURL(url, nullptr);
    benchmark::DoNotOptimize(player);
  }
}
BENCHMARK(BM_DecodeButtonSound)->Unit(benchmark::kMillisecond);

double percentile(const std::vector<double>& values, double fraction) {
  return BenchSupport::quantile(values, fraction);
}

// Prints one way's figures; answers whether it met the goal.
bool printFigures(const char* how, const std::vector<double>& latencies) {
  if (latencies.empty()) return true;
  double mean = 0;
  for (double value : latencies) mean += value;
  mean /= static_cast<double>(latencies.size());
  double worst = *std::max_element(latencies.begin(), latencies.end());
  double p95 = percentile(latencies, 0.95);
  std::printf(
      "  %s (%zu touches): mean %.1f ms, median %.1f ms, 95th percentile %.1f ms, worst %.1f ms"
      " (goal: 95th percentile under %.0f ms) %s\n",
      how, latencies.size(), mean, percentile(latencies, 0.5), p95, worst, kGoalMilliseconds,
      p95 < kGoalMilliseconds ? "met" : "MISSED");
  return p95 < kGoalMilliseconds;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  const auto& all = figures();
  std::printf("\nbutton sound, touch to first sample handed to the device (%s driver):\n",
              all.driver.c_str());
  bool running = printFigures("device running", all.whileRunning);
  bool idle = printFigures("after idle, device closed", all.afterIdle);
  return running && idle ? 0 : 1;
}
