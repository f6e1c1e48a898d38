/*
 * Creates timers, hands them to the main run loop and works out when each is next due. The run
 * loop stores its clock reading through the scheduling step, and firing then derives later dates
 * from that start. Invalidation drops the target, user info and block together, so the callback
 * code guards what it is still using.
 */
#include "platform/foundation/NSTimer.h"

#include <cmath>

#include "platform/foundation/NSRunLoop.h"

NS_DEFINE_CLASS(NSTimer, NSObject, {})

namespace {
constexpr NSTimeInterval kMinimumRepeatInterval = 0.0001;
}

Strong<NSTimer> NSTimer::scheduledTimerWithTimeInterval(NSTimeInterval interval, const id& target,
                                                        const std::string& selector,
                                                        const id& userInfo, bool repeats) {
  auto timer = std::make_shared<NSTimer>();
  timer->interval_ = interval;
  timer->target_ = target;
  timer->selector_ = selector;
  timer->userInfo_ = userInfo;
  timer->repeats_ = repeats;
  NSRunLoop::mainRunLoop().addTimer(timer);
  return timer;
}

Strong<NSTimer> NSTimer::scheduledTimerWithTimeInterval(NSTimeInterval interval, bool repeats,
                                                        Block block) {
  auto timer = std::make_shared<NSTimer>();
  timer->interval_ = interval;
  timer->block_ = std::move(block);
  timer->repeats_ = repeats;
  NSRunLoop::mainRunLoop().addTimer(timer);
  return timer;
}

void NSTimer::invalidate() {
  valid_ = false;
  target_.reset();
  userInfo_.reset();
  block_ = nullptr;
}

void NSTimer::schedule(NSTimeInterval now, uint64_t pass, uint64_t sequence) {
  // Firing divides by the interval, so a repeating timer must never keep one of zero.
  if (repeats_ && interval_ < kMinimumRepeatInterval) interval_ = kMinimumRepeatInterval;
  if (interval_ < 0) interval_ = 0;
  start_ = now;
  fireDate_ = now + interval_;
  scheduledInPass_ = pass;
  sequence_ = sequence;
}

void NSTimer::fire(NSTimeInterval now) {
  auto self = selfAs<NSTimer>();
  if (repeats_) {
    // Next slot strictly after now, counted from the start so the schedule never drifts.
    double slot = std::floor((now - start_) / interval_) + 1;
    // With start 10, interval 0.5 and now 11.2, the slot is 3 and the next date 11.5, so 10.5 and
    // 11 share one firing. The loop after it catches rounding that lands on or before now.
    fireDate_ = start_ + slot * interval_;
    while (fireDate_ <= now) fireDate_ = start_ + (++slot) * interval_;
  }
  // Hold the target for the whole call even if the callback invalidates the timer.
  auto target = target_;
  if (block_) {
    // Invalidating from inside the callback clears the member, so a copy runs instead.
    auto block = block_;
    block(*this);
  } else if (target) {
    target->performSelector(selector_, self);
  }
  // Comes after the callback, which can therefore still read the user info of a one-shot timer.
  if (!repeats_) invalidate();
}
