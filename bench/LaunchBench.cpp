// Launch: from exec to the first frame on screen, and the peak resident memory, of the real
// executable against the floor (a bare SDL program showing one frame), run in turn in the same
// run. Each program is started with SDLKIT_REPORT_FIRST_PRESENT=1 and prints the monotonic time
// at which the display server had its first frame (after XSync under X11; off-screen, after
// the present). It is then left to run for a second (the panel's collapse) and ended with
// SIGTERM; its peak resident memory comes from wait4.
//
//   bench_launch [--pairs N] [--app PATH] [--floor PATH]
//
// Windowed when DISPLAY names a display, then off-screen (SDLKIT_HEADLESS=1). Goals, as ratios
// of the medians: windowed at most 1.2x, off-screen at most 2x, peak memory at most 1.15x.
// Windowed, the floor also runs on SDL's software renderer, which the app's window takes when
// the only GL rasterises on the CPU; its figures are printed for reference, not held to goals.
// Exits 1 when a goal is missed, 2 when a program could not be measured.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int kDefaultPairs = 9;
constexpr int kFirstPresentTimeoutMs = 10000;
constexpr int kSettleMs = 1000;
constexpr double kWindowedGoal = 1.2;
constexpr double kOffScreenGoal = 2.0;
constexpr double kMemoryGoal = 1.15;

double monotonicNow() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Run {
  double launchMs = 0;
  double peakMegabytes = 0;
};

std::vector<std::string> environmentWith(bool headless, const std::string& extra) {
  std::vector<std::string> variables;
  for (char** entry = environ; *entry; ++entry) {
    std::string variable = *entry;
    if (variable.starts_with("SDLKIT_HEADLESS=") ||
        variable.starts_with("SDLKIT_REPORT_FIRST_PRESENT=")) {
      continue;
    }
    variables.push_back(variable);
  }
  variables.push_back("SDLKIT_REPORT_FIRST_PRESENT=1");
  if (headless) variables.push_back("SDLKIT_HEADLESS=1");
  if (!extra.empty()) variables.push_back(extra);
  // No sound card is needed to show the first frame; keep either program from finding one.
  if (!std::getenv("SDL_AUDIODRIVER")) variables.push_back("SDL_AUDIODRIVER=dummy");
  return variables;
}

// Reads from `fd` until a line "first-present <seconds>" arrives or the time runs out.
std::optional<double> readFirstPresent(int fd) {
  std::string text;
  double deadline = monotonicNow() + kFirstPresentTimeoutMs / 1000.0;
  char buffer[512];
  while (monotonicNow() < deadline) {
    pollfd watch{fd, POLLIN, 0};
    int left = static_cast<int>((deadline - monotonicNow()) * 1000) + 1;
    if (poll(&watch, 1, left) <= 0) break;
    ssize_t count = read(fd, buffer, sizeof buffer);
    if (count <= 0) break;
    text.append(buffer, static_cast<std::size_t>(count));
    auto at = text.find("first-present ");
    if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
      return std::strtod(text.c_str() + at + std::strlen("first-present "), nullptr);
    }
  }
  return std::nullopt;
}

// `extra`, a VARIABLE=value, is added to the program's environment.
std::optional<Run> measure(const std::string& program, bool headless,
                           const std::string& extra = {}) {
  int out[2];
  if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  auto variables = environmentWith(headless, extra);
  std::vector<char*> envp;
  for (auto& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string path = program;
  char* argv[] = {path.data(), nullptr};

  double started = monotonicNow();
  pid_t child = 0;
  int spawned = posix_spawn(&child, path.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return std::nullopt;
  }
  auto presented = readFirstPresent(out[0]);
  if (presented) usleep(kSettleMs * 1000);
  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  close(out[0]);
  if (!presented) return std::nullopt;
  return Run{(*presented - started) * 1000, static_cast<double>(usage.ru_maxrss) / 1024};
}

struct Spread {
  double min = 0, median = 0, max = 0;
};

Spread spreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return Spread{values.front(), median, values.back()};
}

void printRow(const char* what, const Spread& spread, const char* unit) {
  std::printf("  %-22s min %8.2f  median %8.2f  max %8.2f %s\n", what, spread.min, spread.median,
              spread.max, unit);
}

struct Outcome {
  bool measured = true;
  bool met = true;
};

Outcome runConfiguration(const std::string& app, const std::string& floor, int pairs,
                         bool headless) {
  std::vector<double> appMs, floorMs, launchRatio, appMb, floorMb, memoryRatio;
  std::vector<double> softwareMs, softwareMb;
  for (int pair = 0; pair < pairs; ++pair) {
    auto ofApp = measure(app, headless);
    auto ofFloor = measure(floor, headless);
    // Windowed, also the floor on the renderer that the app's window takes without a GPU.
    auto ofSoftware = headless ? ofFloor : measure(floor, headless, "BARE_SDL_SOFTWARE=1");
    if (!ofApp || !ofFloor || !ofSoftware) {
      std::fprintf(stderr, "bench_launch: %s gave no first present\n",
                   (!ofApp ? app : floor).c_str());
      return Outcome{false, false};
    }
    softwareMs.push_back(ofSoftware->launchMs);
    softwareMb.push_back(ofSoftware->peakMegabytes);
    appMs.push_back(ofApp->launchMs);
    floorMs.push_back(ofFloor->launchMs);
    launchRatio.push_back(ofApp->launchMs / ofFloor->launchMs);
    appMb.push_back(ofApp->peakMegabytes);
    floorMb.push_back(ofFloor->peakMegabytes);
    memoryRatio.push_back(ofApp->peakMegabytes / ofFloor->peakMegabytes);
  }
  double launchGoal = headless ? kOffScreenGoal : kWindowedGoal;
  std::printf("\n%s, %d pairs (app, then floor%s):\n", headless ? "off-screen" : "windowed", pairs,
              headless ? "" : ", then the floor on SDL's software renderer, for reference");
  std::printf(" exec to first %s:\n", headless ? "present" : "pixels on screen");
  printRow("app", spreadOf(appMs), "ms");
  printRow("floor (bare SDL)", spreadOf(floorMs), "ms");
  Spread launch = spreadOf(launchRatio);
  printRow("ratio", launch, "");
  if (!headless) printRow("floor, software renderer", spreadOf(softwareMs), "ms");
  std::printf(" peak resident memory:\n");
  printRow("app", spreadOf(appMb), "MB");
  printRow("floor (bare SDL)", spreadOf(floorMb), "MB");
  Spread memory = spreadOf(memoryRatio);
  printRow("ratio", memory, "");
  if (!headless) printRow("floor, software renderer", spreadOf(softwareMb), "MB");
  bool launchMet = spreadOf(appMs).median / spreadOf(floorMs).median <= launchGoal;
  bool memoryMet = spreadOf(appMb).median / spreadOf(floorMb).median <= kMemoryGoal;
  std::printf(
      " goals (ratio of medians): launch %.2fx of at most %.2fx %s; memory %.2fx of at most %.2fx "
      "%s\n",
      spreadOf(appMs).median / spreadOf(floorMs).median, launchGoal, launchMet ? "met" : "MISSED",
      spreadOf(appMb).median / spreadOf(floorMb).median, kMemoryGoal, memoryMet ? "met" : "MISSED");
  return Outcome{true, launchMet && memoryMet};
}

}  // namespace

int main(int argc, char** argv) {
  std::string app = KT_APP_PATH;
  std::string floor = KT_FLOOR_PATH;
  int pairs = kDefaultPairs;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i];
    if (option == "--pairs") pairs = std::max(1, std::atoi(argv[i + 1]));
    if (option == "--app") app = argv[i + 1];
    if (option == "--floor") floor = argv[i + 1];
  }
  std::vector<Outcome> outcomes;
  const char* display = std::getenv("DISPLAY");
  if (display && *display) {
    outcomes.push_back(runConfiguration(app, floor, pairs, false));
  } else {
    std::printf("windowed: skipped (no DISPLAY)\n");
  }
  outcomes.push_back(runConfiguration(app, floor, pairs, true));
  bool measured = std::all_of(outcomes.begin(), outcomes.end(), [](auto o) { return o.measured; });
  bool met = std::all_of(outcomes.begin(), outcomes.end(), [](auto o) { return o.met; });
  return !measured ? 2 : met ? 0 : 1;
}
