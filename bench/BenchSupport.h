// What the benchmarks share: figures from samples, goals that set the exit status, readings of
// memory and CPU, and running one configuration in a process of its own (the app's class-level
// state, such as the panel's shared instance, lasts as long as its process).
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/UIButton.h"

class BenchSupport {
 public:
  // The first button of the tree with that title, depth first; null when there is none.
  static Strong<UIButton> buttonTitled(const Strong<UIView>& root, const std::string& title);
  static double quantile(std::vector<double> values, double q);
  static double median(const std::vector<double>& values) { return quantile(values, 0.5); }
  // Resident memory of this process now.
  static std::size_t residentBytes();
  // CPU time of this process (all its threads) so far.
  static double processCpuSeconds();
  // CPU time of another process so far, from /proc; 0 when it cannot be read.
  static double processCpuSeconds(int pid);
  // Prints whether `value` stays within `limit`; answers whether it does.
  static bool checkGoal(const std::string& what, double value, double limit, const char* unit);
  // Runs this executable again with `arguments` and extra environment settings; answers whether
  // it exited with status 0.
  static bool runSelf(const std::vector<std::string>& arguments,
                      const std::vector<std::pair<std::string, std::string>>& settings);
  // Stops the benchmark with a message and status 2 (it could not measure).
  [[noreturn]] static void fail(const std::string& message);
};
