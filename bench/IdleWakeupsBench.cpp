// Idle: how often the app's threads wake while nothing happens, against the floor (a bare SDL
// program waiting in SDL_WaitEvent, or off-screen in sigwait), in turn in the same run. The
// app runs in a child process through the same UIApplicationMain as the real executable, on the
// main screen and with the promotion panel opened by a tap on its handle; once it has settled,
// the context switches of all its threads are counted from /proc over the measuring time.
//
//   bench_idle [--seconds N] [--floor PATH]
//
// Windowed when DISPLAY names a display, then off-screen (SDLKIT_HEADLESS=1). Goal: 0 wakeups
// a second, as the floor. Exits 1 when the app wakes more often than the floor, 2 when a
// program could not be measured.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AppClasses.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSString.h"
#include "platform/foundation/NSTimer.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIApplicationMain.h"
#include "platform/ui/UIWindow.h"
#include "promo/KTMoreAppsView.h"

extern char** environ;

namespace {

constexpr double kDefaultSeconds = 10;
// Launch and the panel's collapse (0.8 s) are over by then, and so is the slide that the tap
// at kPanelTapAt starts.
constexpr double kPanelTapAt = 1.5;
constexpr double kSettleSeconds = 3;

enum class Screen { main, panelOpen };

// ---- the app, in the child ----

Strong<KTMoreAppsView> findPanel(const Strong<UIView>& view) {
  if (auto panel = std::dynamic_pointer_cast<KTMoreAppsView>(view)) return panel;
  for (const auto& child : view->subviews()) {
    if (auto panel = findPanel(child)) return panel;
  }
  return nullptr;
}

void tapTheHandle() {
  auto application = UIApplication::sharedApplication();
  auto panel = application ? findPanel(application->keyWindow()) : nullptr;
  if (!panel || !panel->btnShow()) {
    std::fprintf(stderr, "bench_idle: no panel handle to tap\n");
    std::exit(3);
  }
  CGRect handle = panel->btnShow()->frameInWindow();
  CGPoint centre{handle.x() + handle.width() / 2, handle.y() + handle.height() / 2};
  application->sendTouch({centre, UITouchPhase::began});
  application->sendTouch({centre, UITouchPhase::ended});
  if (panel->hidden()) {
    std::fprintf(stderr, "bench_idle: the tap on the handle did not open the panel\n");
    std::exit(3);
  }
}

[[noreturn]] void runApp(Screen screen) {
  registerAppClasses();
  NSBundle::setMainBundlePath(KT_BUNDLE_DIR);
  if (screen == Screen::panelOpen) {
    NSTimer::scheduledTimerWithTimeInterval(kPanelTapAt, false, [](NSTimer&) { tapTheHandle(); });
  }
  char name[] = "PetTranslator";
  char* argv[] = {name, nullptr};
  std::exit(UIApplicationMain(1, argv, nullptr, NSString::stringWithString("KTAppDelegate")));
}

// ---- measuring, in the parent ----

uint64_t contextSwitches(pid_t pid) {
  uint64_t total = 0;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream status(task.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.find("voluntary_ctxt_switches:") != std::string::npos) {
        total += std::strtoull(line.c_str() + line.find(':') + 1, nullptr, 10);
      }
    }
  }
  return total;
}

std::vector<char*> environmentWith(std::vector<std::string>& variables, bool headless) {
  for (char** entry = environ; *entry; ++entry) {
    std::string variable = *entry;
    if (!variable.starts_with("SDLKIT_HEADLESS=")) variables.push_back(variable);
  }
  if (headless) variables.push_back("SDLKIT_HEADLESS=1");
  std::vector<char*> envp;
  for (auto& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  return envp;
}

std::optional<pid_t> startApp(Screen screen, bool headless) {
  std::fflush(stdout);  // or the child prints it again
  pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (headless) {
      setenv("SDLKIT_HEADLESS", "1", 1);
    } else {
      unsetenv("SDLKIT_HEADLESS");
    }
    runApp(screen);
  }
  return child;
}

std::optional<pid_t> startFloor(const std::string& floor, bool headless) {
  std::vector<std::string> variables;
  auto envp = environmentWith(variables, headless);
  std::string path = floor;
  char* argv[] = {path.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, envp.data()) != 0) {
    return std::nullopt;
  }
  return child;
}

// Wakeups of the process's threads over `seconds`, once it has settled; the process is then
// ended with SIGTERM. Null when it ended by itself or did not quit with status 0.
std::optional<uint64_t> countWakeups(std::optional<pid_t> child, double seconds) {
  if (!child) return std::nullopt;
  usleep(static_cast<useconds_t>(kSettleSeconds * 1e6));
  uint64_t before = contextSwitches(*child);
  usleep(static_cast<useconds_t>(seconds * 1e6));
  uint64_t after = contextSwitches(*child);
  bool running = kill(*child, 0) == 0 && after >= before;
  kill(*child, SIGTERM);
  int status = 0;
  waitpid(*child, &status, 0);
  bool quitCleanly = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!running || !quitCleanly) return std::nullopt;
  return after - before;
}

struct Outcome {
  bool measured = true;
  bool met = true;
};

void printCount(const char* what, uint64_t wakeups, double seconds) {
  std::printf("  %-28s %6llu wakeups in %.0f s = %7.1f a second\n", what,
              static_cast<unsigned long long>(wakeups), seconds,
              static_cast<double>(wakeups) / seconds);
}

Outcome runConfiguration(const std::string& floor, double seconds, bool headless) {
  std::printf("\n%s, %.0f s each, after %.0f s to settle:\n", headless ? "off-screen" : "windowed",
              seconds, kSettleSeconds);
  auto mainScreen = countWakeups(startApp(Screen::main, headless), seconds);
  auto panelOpen = countWakeups(startApp(Screen::panelOpen, headless), seconds);
  auto bare = countWakeups(startFloor(floor, headless), seconds);
  if (!mainScreen || !panelOpen || !bare) {
    std::fprintf(stderr, "bench_idle: a program ended early or did not quit cleanly\n");
    return Outcome{false, false};
  }
  printCount("app, main screen", *mainScreen, seconds);
  printCount("app, panel open", *panelOpen, seconds);
  printCount("floor (bare SDL, waiting)", *bare, seconds);
  bool met = *mainScreen <= *bare && *panelOpen <= *bare;
  std::printf(" goal: no more wakeups than the floor (0 a second): %s\n", met ? "met" : "MISSED");
  return Outcome{true, met};
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = kDefaultSeconds;
  std::string floor = KT_FLOOR_PATH;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--seconds") seconds = std::max(1.0, std::atof(argv[i + 1]));
    if (option == "--floor") floor = argv[i + 1];
  }
  // No sound plays while idle; keep a sound card out of it either way.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::vector<Outcome> outcomes;
  const char* display = std::getenv("DISPLAY");
  if (display && *display) {
    outcomes.push_back(runConfiguration(floor, seconds, false));
  } else {
    std::printf("windowed: skipped (no DISPLAY)\n");
  }
  outcomes.push_back(runConfiguration(floor, seconds, true));
  bool measured = std::all_of(outcomes.begin(), outcomes.end(), [](auto o) { return o.measured; });
  bool met = std::all_of(outcomes.begin(), outcomes.end(), [](auto o) { return o.met; });
  return !measured ? 2 : met ? 0 : 1;
}
