/*
 * Drives the main thread in passes. Each pass fires the due timers, then runs the stages in the
 * order they were added and keeps the earliest date they ask for. Between passes the loop waits
 * for the next timer or stage, through the waiter if one is set and otherwise through the clock.
 * pass_ holds back timers scheduled during the current pass, and sequence_ orders timers with
 * equal dates.
 */
#include "platform/foundation/NSRunLoop.h"

#include <algorithm>

#include "platform/foundation/NSTimer.h"

NSRunLoop& NSRunLoop::mainRunLoop() {
  // Never destroyed: objects of class-level lifetime (the shared sound player) still schedule
  // and cancel timers while the process exits.
  static auto* loop = new NSRunLoop;
  return *loop;
}

NSRunLoop::NSRunLoop() : clock_(std::make_shared<MonotonicClock>()) {}

void NSRunLoop::setClock(std::shared_ptr<Clock> clock) {
  clock_ = std::move(clock);
}

void NSRunLoop::addTimer(const Strong<NSTimer>& timer) {
  // A timer scheduled during pass n is first eligible in pass n + 1.
  timer->schedule(now(), pass_, ++sequence_);
  timers_.push_back(timer);
}

void NSRunLoop::addStage(Stage stage) {
  stages_.push_back(std::move(stage));
}

void NSRunLoop::setWaiter(Waiter waiter) {
  waiter_ = std::move(waiter);
}

void NSRunLoop::runOnce() {
  ++pass_;
  NSTimeInterval current = now();
  fireDueTimers(current);
  stageDeadline_ = runStages(current);
}

void NSRunLoop::fireDueTimers(NSTimeInterval now) {
  // Collected before firing, because a timer that fires may add others to timers_ and so
  // invalidate an iteration over it.
  std::vector<Strong<NSTimer>> due;
  for (auto& timer : timers_) {
    if (timer->isValid() && timer->fireDate() <= now && timer->scheduledInPass_ < pass_) {
      due.push_back(timer);
    }
  }
  std::sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
    if (a->fireDate() != b->fireDate()) return a->fireDate() < b->fireDate();
    // Two timers due at 5.0 fire in the order they were scheduled.
    return a->sequence_ < b->sequence_;
  });
  for (auto& timer : due) {
    // Checked again, since a timer fired earlier in this pass may have invalidated this one.
    if (timer->isValid()) timer->fire(now);
  }
  std::erase_if(timers_, [](const auto& timer) { return !timer->isValid(); });
}

NSTimeInterval NSRunLoop::runStages(NSTimeInterval now) {
  NSTimeInterval next = kNever;
  // Every stage runs, whatever the earlier ones answered; answers of 3.0 and 2.5 give 2.5.
  for (auto& stage : stages_) next = std::min(next, stage(now));
  return next;
}

NSTimeInterval NSRunLoop::nextTimerDate() const {
  NSTimeInterval next = kNever;
  for (auto& timer : timers_) {
    if (timer->isValid()) next = std::min(next, timer->fireDate());
  }
  return next;
}

void NSRunLoop::waitUntil(NSTimeInterval deadline) {
  if (waiter_) {
    waiter_(deadline);
  } else if (deadline != kNever) {
    clock_->sleepUntil(deadline);
  }
}

void NSRunLoop::runUntil(NSTimeInterval instant) {
  stopped_ = false;
  for (;;) {
    runOnce();
    // Tested after the pass, so one pass runs even when `instant` is already past.
    if (stopped_ || now() >= instant) break;
    waitUntil(std::min({nextTimerDate(), stageDeadline_, instant}));
  }
}

void NSRunLoop::run() {
  stopped_ = false;
  while (!stopped_) {
    runOnce();
    // A stop during the pass must end the loop before it waits, perhaps without a deadline.
    if (stopped_) break;
    NSTimeInterval deadline = std::min(nextTimerDate(), stageDeadline_);
    // With no timer, stage date or waiter, nothing would move a manual clock on, so the loop ends
    // instead of spinning.
    if (clock_->isManual() && deadline == kNever && !waiter_) break;
    waitUntil(deadline);
  }
}

void NSRunLoop::invalidateTimers() {
  // A timer's target may schedule another as it goes; those are invalidated too.
  while (!timers_.empty()) {
    // Moved out first, so timers added during invalidation land in the emptied list and are taken
    // by the next round.
    auto timers = std::move(timers_);
    timers_.clear();
    for (auto& timer : timers) timer->invalidate();
  }
}

void NSRunLoop::reset() {
  // The pass and sequence counts are not reset; they keep rising.
  invalidateTimers();
  stages_.clear();
  waiter_ = nullptr;
  stageDeadline_ = kNever;
  stopped_ = false;
  clock_ = std::make_shared<MonotonicClock>();
}
