// Time from the touch that fires playSound: to the first sample of the button sound handed to
// the sound device: hit testing, the action, reading and decoding the file, and the wait for
// the device's next buffer (512 frames, 11.6 ms). The whole app runs headless; the device is
// the real one when there is one, else SDL's dummy driver, which takes buffers at the same pace.
// Goal: the 95th percentile under 15 ms; it exits 1 when that is missed. Prints its figures
// also when run without arguments.

#include <SDL.h>
#include <SDL_mixer.h>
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
#include "platform/ui/UIButton.h"
#include "tests/harness/AppHarness.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGoalMilliseconds = 15;
constexpr auto kWaitForSound = std::chrono::seconds(2);

// Written by the mixer's thread after each buffer is mixed, read by the benchmark.
std::atomic<bool> watching{false};
std::atomic<Clock::rep> firstSoundAt{0};

void notePostMix(void*, Uint8* stream, int length) {
  if (!watching.load(std::memory_order_acquire)) return;
  if (std::any_of(stream, stream + length, [](Uint8 byte) { return byte != 0; })) {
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
  std::vector<double> touchToSample;  // ms
  double deviceOpen = 0;              // ms
  std::string driver;
};

Figures& figures() {
  static Figures all;
  return all;
}

AppHarness& app() {
  static auto* harness = [] {
    chooseAudioDriver();
    auto* made = new AppHarness;
    auto start = Clock::now();
    // As the app does right after launch.
    AudioOutput::shared()->open();
    figures().deviceOpen = millisecondsBetween(start, Clock::now());
    const char* driver = SDL_GetCurrentAudioDriver();
    figures().driver = driver ? driver : "none";
    Mix_SetPostMix(notePostMix, nullptr);
    return made;
  }();
  return *harness;
}

Strong<UIButton> soundButton() {
  return std::dynamic_pointer_cast<UIButton>(findView(app().window(), [](UIView& view) {
    auto* button = dynamic_cast<UIButton*>(&view);
    return button && button->title() == "Play sound";
  }));
}

void BM_TouchToFirstSample(benchmark::State& state) {
  auto button = soundButton();
  if (!button) {
    state.SkipWithError("no sound control on the main screen");
    return;
  }
  // Touches land at varied points of the device's buffer period, as a person's would.
  std::minstd_rand random(7);
  std::uniform_int_distribution<int> phase(0, 11600);
  for (auto _ : state) {
    Mix_HaltChannel(-1);
    std::this_thread::sleep_for(std::chrono::microseconds(phase(random)));
    watchForSound();
    auto touched = Clock::now();
    app().tap(button);
    Clock::time_point handed;
    if (!waitForSound(&handed)) {
      state.SkipWithError("the sound never reached the device");
      return;
    }
    double latency = millisecondsBetween(touched, handed);
    figures().touchToSample.push_back(latency);
    state.SetIterationTime(latency / 1000);
  }
}
BENCHMARK(BM_TouchToFirstSample)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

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

// Prints the figures; answers whether they meet the goal.
bool printFigures() {
  const auto& all = figures();
  if (all.touchToSample.empty()) return false;
  double mean = 0;
  for (double value : all.touchToSample) mean += value;
  mean /= static_cast<double>(all.touchToSample.size());
  double worst = *std::max_element(all.touchToSample.begin(), all.touchToSample.end());
  std::printf(
      "\nbutton sound, touch to first sample handed to the device (%s driver, %zu touches):\n",
      all.driver.c_str(), all.touchToSample.size());
  std::printf("  mean %.1f ms, median %.1f ms, 95th percentile %.1f ms, worst %.1f ms\n", mean,
              percentile(all.touchToSample, 0.5), percentile(all.touchToSample, 0.95), worst);
  std::printf("  first touch %.1f ms; opening the device, once after launch: %.1f ms\n",
              all.touchToSample.front(), all.deviceOpen);
  return BenchSupport::checkGoal("95th percentile", percentile(all.touchToSample, 0.95),
                                 kGoalMilliseconds, " ms");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return printFigures() ? 0 : 1;
}
