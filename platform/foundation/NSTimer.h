// A timer on the main run loop. A repeating timer keeps a drift-free schedule (its n-th firing
// is due at start + n * interval) and fires once for slots it missed; a one-shot timer fires
// once. A scheduled timer is held by the run loop and holds its target until it is
// invalidated. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/NSObject.h"

class NSTimer : public NSObject {
  NS_DECLARE_CLASS(NSTimer)

 public:
  using Block = std::function<void(NSTimer&)>;

  // Schedules on the main run loop; the message is sent to `target` with the timer as its
  // argument. Intervals of 0 or less become 0.0001 s for repeating timers; a one-shot timer of
  // interval 0 fires on the next pass of the run loop.
  static Strong<NSTimer> scheduledTimerWithTimeInterval(NSTimeInterval interval, const id& target,
                                                        const std::string& selector,
                                                        const id& userInfo, bool repeats);
  static Strong<NSTimer> scheduledTimerWithTimeInterval(NSTimeInterval interval, bool repeats,
                                                        Block block);

  // Stops the timer at once, also from inside its own callback, and releases its target.
  void invalidate();
  bool isValid() const { return valid_; }
  NSTimeInterval timeInterval() const { return interval_; }
  NSTimeInterval fireDate() const { return fireDate_; }
  const id& userInfo() const { return userInfo_; }
  bool repeats() const { return repeats_; }

 private:
  friend class NSRunLoop;
  void schedule(NSTimeInterval now, uint64_t pass, uint64_t sequence);
  // Advances the schedule past `now` (repeating) and sends the message.
  void fire(NSTimeInterval now);

  id target_;
  std::string selector_;
  id userInfo_;
  Block block_;
  bool repeats_ = false;
  bool valid_ = true;
  NSTimeInterval interval_ = 0;
  NSTimeInterval start_ = 0;
  NSTimeInterval fireDate_ = 0;
  uint64_t scheduledInPass_ = 0;
  uint64_t sequence_ = 0;
};
