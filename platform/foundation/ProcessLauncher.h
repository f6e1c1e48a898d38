// Starts helper programs (looked up on PATH) with an argument vector and no shell, and never
// waits for them. Each child gets a detached reaper thread that only waits for that child to
// end, so no finished child stays a zombie and no signal handler is needed. Process-wide (never
// destroyed, since reaper threads may outlive any owner); launch from the main thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

class ProcessLauncher {
 public:
  static ProcessLauncher& shared();

  // Starts `program` with `arguments` (argv[0] is the program's name). Answers whether the
  // program could be started; it is not waited for.
  bool launch(const std::string& program, const std::vector<std::string>& arguments);

  // Children started and not yet ended.
  std::size_t runningCount() const;
  // Blocks until every child has ended or `timeout` has passed; answers whether all ended.
  bool waitForChildren(std::chrono::milliseconds timeout);

 private:
  ProcessLauncher() = default;
  void reap(int pid);

  mutable std::mutex mutex_;  // guards running_, shared with the reaper threads
  std::condition_variable childEnded_;
  std::size_t running_ = 0;
};
