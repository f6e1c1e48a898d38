// The main run loop. One pass fires the timers that are due, in fire-date order, then runs the
// stages that the UI layer adds (input, layout, animations, drawing). Between passes it sleeps
// until the next timer or stage deadline through the waiter (the window system's event wait) or
// the clock: no busy waiting. Process-wide, main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/foundation/NSObject.h"

class NSTimer;

class NSRunLoop {
 public:
  // A stage runs once per pass and answers when it next needs a pass (infinity: no need).
  using Stage = std::function<NSTimeInterval(NSTimeInterval now)>;
  // Blocks until `deadline` or until input arrives.
  using Waiter = std::function<void(NSTimeInterval deadline)>;
  static constexpr NSTimeInterval kNever = std::numeric_limits<double>::infinity();

  static NSRunLoop& mainRunLoop();
  static NSRunLoop& currentRunLoop() { return mainRunLoop(); }

  void setClock(std::shared_ptr<Clock> clock);
  Clock& clock() const { return *clock_; }
  NSTimeInterval now() const { return clock_->now(); }

  void addTimer(const Strong<NSTimer>& timer);
  void addStage(Stage stage);
  void setWaiter(Waiter waiter);

  void runOnce();
  // Runs passes until the clock reaches `instant`; a manual clock is moved from deadline to
  // deadline, so every timer fires at its exact date.
  void runUntil(NSTimeInterval instant);
  // Runs until stop(); with a manual clock, until nothing more is scheduled.
  void run();
  void stop() { stopped_ = true; }
  // Invalidates every scheduled timer, so each releases its target (at terminate: a screen and
  // the repeating timer it holds would otherwise keep each other alive).
  void invalidateTimers();

  NSTimeInterval nextTimerDate() const;
  std::size_t timerCount() const { return timers_.size(); }
  uint64_t passCount() const { return pass_; }

  // Drops timers, stages and waiter and returns to the monotonic clock (test fixtures).
  void reset();

 private:
  NSRunLoop();
  void fireDueTimers(NSTimeInterval now);
  NSTimeInterval runStages(NSTimeInterval now);
  void waitUntil(NSTimeInterval deadline);

  std::shared_ptr<Clock> clock_;
  std::vector<Strong<NSTimer>> timers_;
  std::vector<Stage> stages_;
  Waiter waiter_;
  NSTimeInterval stageDeadline_ = kNever;
  uint64_t pass_ = 0;
  uint64_t sequence_ = 0;
  bool stopped_ = false;
};
