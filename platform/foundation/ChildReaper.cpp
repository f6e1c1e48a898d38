#include "platform/foundation/ChildReaper.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace {

// Without a descriptor to wait on (the process ran out of them), look again this often.
constexpr int kBlindRecheckMilliseconds = 1000;

int openProcessDescriptor(pid_t pid) {
  // Close-on-exec by definition, so later children do not inherit it.
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

// True once the child has ended and been reaped (or is no child of ours).
bool reapIfEnded(pid_t pid) {
  int status = 0;
  pid_t answer;
  do {
    answer = waitpid(pid, &status, WNOHANG);
  } while (answer < 0 && errno == EINTR);
  return answer == pid || (answer < 0 && errno == ECHILD);
}

}  // namespace

ChildReaper::~ChildReaper() {
  // Only reached at exit, when no one waits any more: let the thread go with the process.
  if (thread_.joinable()) thread_.detach();
}

void ChildReaper::watch(pid_t pid) {
  std::lock_guard lock(mutex_);
  // Whatever a thread that could not be started left behind is reaped here.
  if (!threadRunning_) reapEndedLocked();
  children_.push_back({pid, openProcessDescriptor(pid)});
  if (threadRunning_) {
    uint64_t one = 1;
    [[maybe_unused]] auto written = write(wakeDescriptor_, &one, sizeof one);
  } else {
    startThreadLocked();
  }
}

void ChildReaper::startThreadLocked() {
  // An earlier thread has already given up the lock for good; it is at most returning.
  if (thread_.joinable()) thread_.join();
  wakeDescriptor_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  threadRunning_ = true;
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    // No thread to be had: the children wait to be reaped at the next start.
    threadRunning_ = false;
    if (wakeDescriptor_ >= 0) close(wakeDescriptor_);
    wakeDescriptor_ = -1;
  }
}

void ChildReaper::run() {
  while (waitOnce()) {
  }
}

bool ChildReaper::waitOnce() {
  std::vector<pollfd> descriptors;
  bool blind = false;
  {
    std::lock_guard lock(mutex_);
    if (children_.empty()) {
      if (wakeDescriptor_ >= 0) close(wakeDescriptor_);
      wakeDescriptor_ = -1;
      threadRunning_ = false;
      childEnded_.notify_all();
      return false;
    }
    if (wakeDescriptor_ >= 0) {
      descriptors.push_back({wakeDescriptor_, POLLIN, 0});
    } else {
      blind = true;  // a new child would not wake the thread
    }
    for (const auto& child : children_) {
      if (child.descriptor >= 0) {
        descriptors.push_back({child.descriptor, POLLIN, 0});
      } else {
        blind = true;
      }
    }
  }
  // The wake descriptor stays open while this thread runs, so polling it unlocked is safe.
  poll(descriptors.data(), descriptors.size(), blind ? kBlindRecheckMilliseconds : -1);
  std::lock_guard lock(mutex_);
  uint64_t added = 0;
  [[maybe_unused]] auto read = ::read(wakeDescriptor_, &added, sizeof added);
  reapEndedLocked();
  return true;
}

void ChildReaper::reapEndedLocked() {
  auto ended = std::remove_if(children_.begin(), children_.end(), [](const Child& child) {
    if (!reapIfEnded(child.pid)) return false;
    if (child.descriptor >= 0) close(child.descriptor);
    return true;
  });
  if (ended == children_.end()) return;
  children_.erase(ended, children_.end());
  childEnded_.notify_all();
}

std::size_t ChildReaper::runningCount() const {
  std::lock_guard lock(mutex_);
  return children_.size();
}

bool ChildReaper::waitForChildren(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  bool ended =
      childEnded_.wait_for(lock, timeout, [this] { return children_.empty() && !threadRunning_; });
  if (ended && thread_.joinable()) thread_.join();
  return ended;
}
