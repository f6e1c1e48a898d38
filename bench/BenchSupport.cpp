/*
 * Gives the benchmarks their statistics, process readings and goal checks, and reruns the current
 * executable for a single configuration. A child's verdict comes back through its exit status
 * alone: runSelf() turns 0 into true and anything else, including fail()'s 2, into false.
 */
#include "bench/BenchSupport.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

extern char** environ;

Strong<UIButton> BenchSupport::buttonTitled(const Strong<UIView>& root, const std::string& title) {
  if (!root) return nullptr;
  if (auto button = std::dynamic_pointer_cast<UIButton>(root); button && button->title() == title) {
    return button;
  }
  for (const auto& child : root->subviews()) {
    if (auto found = buttonTitled(child, title)) return found;
  }
  return nullptr;
}

double BenchSupport::quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // Adding 0.5 rounds to the nearest rank without interpolating: four values at q 0.5 give 0.5 * 3
  // + 0.5 = 2, the upper of the middle two.
  auto index = static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

std::size_t BenchSupport::residentBytes() {
  // Both figures are in pages, hence the multiplication by the page size. If the file cannot be
  // read, the result is 0.
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

double BenchSupport::processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double BenchSupport::processCpuSeconds(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return 0;
  // The command name may hold spaces: the fields that follow start after its ')'.
  auto close = line.rfind(')');
  if (close == std::string::npos) return 0;
  // Skips the ')' and the space after it, so the first field read is number 3 of the stat line.
  // Fields 14 and 15 are user and system time in clock ticks: 250 and 50 at 100 ticks a second
  // make 3 s.
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  double user = 0, system = 0;
  for (int index = 3; fields >> field; ++index) {
    if (index == 14) user = std::strtod(field.c_str(), nullptr);
    if (index == 15) {
      system = std::strtod(field.c_str(), nullptr);
      break;
    }
  }
  return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

bool BenchSupport::checkGoal(const std::string& what, double value, double limit,
                             const char* unit) {
  bool met = value <= limit;
  std::printf("  %s %s: %.3f%s (goal: at most %.3f%s)\n", met ? "MET   " : "MISSED", what.c_str(),
              value, unit, limit, unit);
  return met;
}

bool BenchSupport::runSelf(const std::vector<std::string>& arguments,
                           const std::vector<std::pair<std::string, std::string>>& settings) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
  for (const auto& [name, value] : settings) {
    // Drops an inherited value first, so the name appears once. The "=" keeps longer names with
    // the same beginning.
    std::erase_if(environment, [&](const std::string& e) { return e.starts_with(name + "="); });
    environment.push_back(name + "=" + value);
  }
  std::vector<std::string> argv{"/proc/self/exe"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  auto pointers = [](std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
  };
  // These arrays point into the strings of argv and environment, which must stay unchanged until
  // the spawn.
  auto argp = pointers(argv), envp = pointers(environment);
  // Writes out buffered text first, so that it precedes the child's output.
  std::fflush(stdout);
  pid_t child = 0;
  if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argp.data(), envp.data()) != 0) {
    fail("cannot start a measuring process");
  }
  int status = 0;
  // A signal can interrupt the wait, which is then simply repeated.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BenchSupport::fail(const std::string& message) {
  std::fprintf(stderr, "benchmark: %s\n", message.c_str());
  std::exit(2);
}
