// The quit signals (SIGTERM, SIGINT, SIGHUP) as a descriptor that a wait can watch: made on the
// main thread before any other thread starts, it blocks them there (threads started later
// inherit that) and reads them from a signalfd, so that a wait ends at once on a signal and
// sleeps otherwise. The one object owns the descriptor and restores the signal mask when it
// ends. Main thread only.
#pragma once

#include <signal.h>

#include <memory>

#include "platform/foundation/Clock.h"

class QuitSignals {
 public:
  // Null when the system gives no signalfd.
  static std::unique_ptr<QuitSignals> watch();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // Sleeps until `seconds` have passed (infinity: no limit) or a quit signal comes; answers
  // whether one came, and takes it.
  bool waitFor(NSTimeInterval seconds);

 private:
  QuitSignals(int fd, const sigset_t& previousMask) : fd_(fd), previousMask_(previousMask) {}
  bool takePending();

  int fd_;
  sigset_t previousMask_;
};
