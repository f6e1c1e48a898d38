/*
 * Reads the steady clock as seconds in a double and turns such an instant back into a time point
 * to sleep until.
 */
#include "platform/foundation/Clock.h"

#include <chrono>
#include <thread>

NSTimeInterval MonotonicClock::now() const {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void MonotonicClock::sleepUntil(NSTimeInterval instant) {
  using namespace std::chrono;
  auto deadline =
      steady_clock::time_point(duration_cast<steady_clock::duration>(duration<double>(instant)));
  std::this_thread::sleep_until(deadline);
}
