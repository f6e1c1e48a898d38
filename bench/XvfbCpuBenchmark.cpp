// What a whole translation costs in CPU on a real (virtual) display: the app in its window
// under Xvfb, from the tap on Translate until the main screen is back, against the floor, a
// bare SDL program in a window of the same pixel size drawing the same ticks at the same times
// (clear, one bar, present). CPU is this process's (all threads) plus the X server's. Phone and
// pad at scale 2, each in a process of its own, in turn with its floor.
// Goal: the app at most 1.5 times the floor.
//
//   bench_xvfb_cpu               starts Xvfb (on KT_BENCH_DISPLAY, else a free display), measures
//                                both idioms and exits 1 when one misses its goal
//   bench_xvfb_cpu --one IDIOM   one idiom, on the display DISPLAY names; KT_XVFB_PID is the
//                                server's process
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/AppClasses.h"
#include "bench/BareSdlFloor.h"
#include "bench/BenchSupport.h"
#include "bench/TickRecorderView.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSRunLoop.h"
#include "platform/sdl/SdlWindowHost.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIWindow.h"
#include "screens/KTRecordingViewController.h"

extern char** environ;

namespace {

constexpr double kGoalRatio = 1.5;
constexpr float kScale = 2;
constexpr NSTimeInterval kSettle = 1;    // the panel's collapse, and the window mapped
constexpr NSTimeInterval kLongest = 30;  // a translation that takes longer has hung
constexpr const char* kScreen = "2000x2400x24";

struct Cpu {
  double own = 0, server = 0;
  double total() const { return own + server; }
};

int serverPid() {
  const char* pid = std::getenv("KT_XVFB_PID");
  return pid ? std::atoi(pid) : 0;
}

Cpu cpuNow() {
  return {BenchSupport::processCpuSeconds(), BenchSupport::processCpuSeconds(serverPid())};
}

Cpu since(const Cpu& start) {
  Cpu now = cpuNow();
  return {now.own - start.own, now.server - start.server};
}

struct AppRun {
  Cpu cpu;
  int width = 0, height = 0;                  // the window's pixels
  SDL_Rect bar{};                             // the bar's place at no width, in pixels
  std::string renderer;                       // the SDL render driver of the window
  std::vector<TickRecorderView::Tick> ticks;  // times from the tap
};

// The app in its window: a tap on Translate, then both phases and the way back, on the
// monotonic clock, as a person would see it.
AppRun measureApp() {
  registerAppClasses();
  NSBundle::setMainBundlePath(KT_BUNDLE_DIR);
  SdlWindowHost::Options options;
  options.scale = kScale;
  auto host = SdlWindowHost::create(options);
  if (!host || host->isHeadless()) BenchSupport::fail("no window on the display");
  auto& loop = NSRunLoop::mainRunLoop();
  loop.reset();
  auto application = UIApplication::launch("", "KTAppDelegate", host);
  loop.runUntil(loop.now() + kSettle);

  auto navigation = std::dynamic_pointer_cast<UINavigationController>(
      application->keyWindow()->rootViewController());
  auto button = navigation ? BenchSupport::buttonTitled(navigation->view(), "Translate") : nullptr;
  if (!button) BenchSupport::fail("no Translate button on the main screen");
  AppRun run;
  Cpu start = cpuNow();
  const NSTimeInterval tapped = loop.now();
  button->sendActionsForControlEvents(UIControlEventTouchUpInside);
  auto screen =
      std::dynamic_pointer_cast<KTRecordingViewController>(navigation->topViewController());
  auto recorder = screen ? TickRecorderView::replaceBarOf(*screen) : nullptr;
  if (!recorder) BenchSupport::fail("the listening screen did not come up with its bar");
  CGRect full = recorder->superview()->bounds();
  // The analysing phase's last tick fills the bar a second time and closes the screen.
  recorder->stopWhen = [full](const TickRecorderView& bar) {
    int fills = 0;
    for (const auto& tick : bar.ticks()) fills += tick.width >= full.width();
    return fills == 2;
  };
  CGRect place = recorder->frameInWindow();
  loop.runUntil(tapped + kLongest);
  run.cpu = since(start);
  if (navigation->viewControllers().size() != 1) BenchSupport::fail("the translation hung");

  run.renderer = host->rendererName();
  run.width = static_cast<int>(application->keyWindow()->bounds().width() * host->scale());
  run.height = static_cast<int>(application->keyWindow()->bounds().height() * host->scale());
  run.bar = SDL_Rect{static_cast<int>(place.x() * host->scale()),
                     static_cast<int>(place.y() * host->scale()), 0,
                     static_cast<int>(place.height() * host->scale())};
  for (auto tick : recorder->ticks()) {
    tick.at -= tapped;
    tick.width *= host->scale();
    run.ticks.push_back(tick);
  }
  loop.reset();
  UIApplication::resetSharedApplication();
  return run;
}

void sleepUntil(const timespec& start, double seconds) {
  timespec at = start;
  auto nanoseconds = static_cast<long long>(seconds * 1e9) + at.tv_nsec;
  at.tv_sec += static_cast<time_t>(nanoseconds / 1000000000);
  at.tv_nsec = static_cast<long>(nanoseconds % 1000000000);
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

// The floor: the same frames, at the same times, from a bare SDL program.
Cpu measureFloor(const AppRun& app) {
  auto floor = BareSdlFloor::inWindow(app.width, app.height, app.renderer);
  if (!floor) BenchSupport::fail("the floor cannot open its window");
  SDL_Rect bar = app.bar;
  floor->frame(bar);
  timespec settled{};
  clock_gettime(CLOCK_MONOTONIC, &settled);
  sleepUntil(settled, kSettle);
  Cpu start = cpuNow();
  timespec tapped{};
  clock_gettime(CLOCK_MONOTONIC, &tapped);
  floor->frame(bar);  // the listening screen shows
  for (const auto& tick : app.ticks) {
    sleepUntil(tapped, tick.at);
    bar.w = static_cast<int>(tick.width);
    floor->frame(bar);
  }
  floor->frame(bar);  // the main screen is back
  return since(start);
}

bool measureOne(const std::string& idiom) {
  AppRun app = measureApp();
  Cpu floor = measureFloor(app);
  std::printf(
      "%s at scale %g (%d x %d pixels, %s renderer), %zu ticks: app %.3f s CPU (own %.3f s, X "
      "server %.3f s), "
      "floor %.3f s (own %.3f s, X server %.3f s)\n",
      idiom.c_str(), kScale, app.width, app.height, app.renderer.c_str(), app.ticks.size(),
      app.cpu.total(), app.cpu.own, app.cpu.server, floor.total(), floor.own, floor.server);
  return BenchSupport::checkGoal("app / floor", app.cpu.total() / floor.total(), kGoalRatio, "x");
}

// Starts Xvfb on `display` (":N"), or on a free display it picks itself when that is empty;
// answers its process and sets `display` to the one it serves.
pid_t startServer(std::string& display) {
  int fds[2];
  if (pipe(fds) != 0) BenchSupport::fail("no pipe for Xvfb");
  std::vector<std::string> args{"Xvfb"};
  if (display.empty()) {
    args.insert(args.end(), {"-displayfd", std::to_string(fds[1])});
  } else {
    args.push_back(display);
  }
  args.insert(args.end(), {"-screen", "0", kScreen, "-nolisten", "tcp"});
  std::vector<char*> argv;
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) BenchSupport::fail("cannot start Xvfb (scripts/install-deps installs it)");
  if (display.empty()) {
    char number[16] = {};
    ssize_t got = read(fds[0], number, sizeof number - 1);
    if (got <= 0) BenchSupport::fail("Xvfb named no display");
    display = ":" + std::string(number, std::strcspn(number, "\n"));
  } else {
    // Ready once its socket is there.
    std::string socket = "/tmp/.X11-unix/X" + display.substr(1);
    for (int i = 0; i < 100 && access(socket.c_str(), F_OK) != 0; ++i) usleep(50000);
  }
  close(fds[0]);
  return pid;
}

void stopServer(pid_t pid) {
  kill(pid, SIGTERM);  // it removes its lock file
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--one") == 0) {
    return measureOne(argv[2]) ? 0 : 1;
  }
  if (argc != 1) BenchSupport::fail("usage: bench_xvfb_cpu [--one phone|pad]");
  const char* wanted = std::getenv("KT_BENCH_DISPLAY");
  std::string display = wanted ? wanted : "";
  pid_t server = startServer(display);
  std::printf(
      "A whole translation's CPU under Xvfb (%s), against a bare SDL program drawing the "
      "same ticks in a window of the same size\n",
      display.c_str());
  bool met = true;
  for (const char* idiom : {"phone", "pad"}) {
    met &= BenchSupport::runSelf({"--one", idiom}, {{"DISPLAY", display},
                                                    {"SDLKIT_IDIOM", idiom},
                                                    {"SDLKIT_HEADLESS", "0"},
                                                    {"SDL_AUDIODRIVER", "dummy"},
                                                    {"KT_XVFB_PID", std::to_string(server)}});
  }
  stopServer(server);
  return met ? 0 : 1;
}
