// Waits for the helper programs that the process started, so that none stays a zombie, with one
// thread for all of them: the thread sleeps on a descriptor per child and ends as soon as no
// child is left, so an app that started nothing, or whose helpers have all ended, has no extra
// thread or descriptor. Owned by ProcessLauncher; watch() and waitForChildren() from one thread.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

class ChildReaper {
 public:
  ChildReaper() = default;
  ~ChildReaper();
  ChildReaper(const ChildReaper&) = delete;
  ChildReaper& operator=(const ChildReaper&) = delete;

  // Takes a child that has just been started; it is reaped once it ends.
  void watch(pid_t pid);
  // Children watched and not yet ended.
  std::size_t runningCount() const;
  // Blocks until every child has ended and the thread is gone, or `timeout` has passed; answers
  // whether all ended.
  bool waitForChildren(std::chrono::milliseconds timeout);

 private:
  struct Child {
    pid_t pid;
    int descriptor;  // readable once the child has ended; -1 when none could be had
  };

  void startThreadLocked();
  void run();
  // Waits for one of the children to end (or a new one to arrive); answers false when the
  // thread should end because no child is left.
  bool waitOnce();
  void reapEndedLocked();

  mutable std::mutex mutex_;  // guards everything below, shared with the thread
  std::condition_variable childEnded_;
  std::vector<Child> children_;
  int wakeDescriptor_ = -1;  // an eventfd: a child was added; open while the thread runs
  bool threadRunning_ = false;
  std::thread thread_;
};
