// Time sources for the run loop, in seconds. The app runs on MonotonicClock; tests use
// ManualClock and move it to exact instants.
#pragma once

using NSTimeInterval = double;

class Clock {
 public:
  virtual ~Clock() = default;
  virtual NSTimeInterval now() const = 0;
  // Blocks until `instant` (a manual clock jumps there).
  virtual void sleepUntil(NSTimeInterval instant) = 0;
  virtual bool isManual() const { return false; }
};

class MonotonicClock : public Clock {
 public:
  NSTimeInterval now() const override;
  void sleepUntil(NSTimeInterval instant) override;
};

class ManualClock : public Clock {
 public:
  explicit ManualClock(NSTimeInterval start = 0) : now_(start) {}
  NSTimeInterval now() const override { return now_; }
  void sleepUntil(NSTimeInterval instant) override {
    if (instant > now_) now_ = instant;
  }
  bool isManual() const override { return true; }
  void set(NSTimeInterval instant) { now_ = instant; }
  void advance(NSTimeInterval seconds) { now_ += seconds; }

 private:
  NSTimeInterval now_;
};
