// Starts helper programs (looked up on PATH) with an argument vector and no shell, their
// standard streams on /dev/null, and never waits for them: one reaper thread, alive only while some
// child runs, reaps them as they end, so no finished child stays a zombie and no signal handler is
// needed. Process-wide (never destroyed, since the reaper may outlive any owner); launch from the
// main thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/foundation/ChildReaper.h"

class ProcessLauncher {
 public:
  static ProcessLauncher& shared();

  // Starts `program` with `arguments` (argv[0] is the program's name), without waiting for it.
  // Answers 0 when it started, or why not as an errno value (ENOENT: not on PATH).
  int launch(const std::string& program, const std::vector<std::string>& arguments);

  // Children started and not yet ended.
  std::size_t runningCount() const { return reaper_.runningCount(); }
  // Blocks until every child has ended or `timeout` has passed; answers whether all ended.
  bool waitForChildren(std::chrono::milliseconds timeout) {
    return reaper_.waitForChildren(timeout);
  }

 private:
  ProcessLauncher() = default;

  ChildReaper reaper_;
};
