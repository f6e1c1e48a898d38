/*
 * Turns quit signals into something a wait can sleep on. Watching blocks them and opens a
 * descriptor that reports them; waiting polls that descriptor and drains it. Destruction closes it
 * and puts the old mask back.
 */
#include "platform/foundation/QuitSignals.h"

#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>

namespace {

sigset_t quitSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGHUP);
  return set;
}

}  // namespace

std::unique_ptr<QuitSignals> QuitSignals::watch() {
  sigset_t set = quitSignals();
  sigset_t previous;
  // Blocking comes first: an unblocked signal would take its normal action instead of staying
  // pending for the descriptor.
  if (pthread_sigmask(SIG_BLOCK, &set, &previous) != 0) return nullptr;
  int fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
  if (fd < 0) {
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return nullptr;
  }
  return std::unique_ptr<QuitSignals>(new QuitSignals(fd, previous));
}

QuitSignals::~QuitSignals() {
  close(fd_);
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

bool QuitSignals::takePending() {
  signalfd_siginfo info;
  bool taken = false;
  while (read(fd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) taken = true;
  // Signals that piled up are all consumed and count as one request.
  return taken;
}

bool QuitSignals::waitFor(NSTimeInterval seconds) {
  pollfd watched{fd_, POLLIN, 0};
  timespec limit{};
  const timespec* timeout = nullptr;
  if (std::isfinite(seconds)) {
    // A negative limit becomes a poll that returns at once, since ppoll rejects negative times.
    seconds = std::max(0.0, seconds);
    limit.tv_sec = static_cast<time_t>(seconds);
    // For 1.25 seconds this gives 1 second and 250000000 nanoseconds.
    limit.tv_nsec = static_cast<long>((seconds - static_cast<double>(limit.tv_sec)) * 1e9);
    timeout = &limit;
  }
  int ready = 0;
  do {
    ready = ppoll(&watched, 1, timeout, nullptr);
  } while (ready < 0 && errno == EINTR && !timeout);
  return ready > 0 && takePending();
}
