// Timers on the main run loop, on the manual clock.
#include "platform/foundation/NSTimer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/NSRunLoop.h"

namespace {

// Target for the selector-based timers: each tick records the loop's time and the sender, and the
// target can end its own timer from inside the callback.
class TimerTarget : public NSObject {
  NS_DECLARE_CLASS(TimerTarget)

 public:
  void tick(const id& sender) {
    fired.push_back(NSRunLoop::mainRunLoop().now());
    // The target holds the timer here while a valid timer holds its target. That cycle ends only
    // when invalidation makes the timer let go.
    lastSender = sender;
    // The current firing is already in the list, so stopAfter = 3 invalidates during the third
    // call. Zero means the timer is never stopped from here.
    if (stopAfter > 0 && static_cast<int>(fired.size()) == stopAfter) {
      std::dynamic_pointer_cast<NSTimer>(sender)->invalidate();
      if (aliveAfterInvalidate) *aliveAfterInvalidate = !weakSelf.expired();
    }
  }
  std::vector<NSTimeInterval> fired;
  id lastSender;
  int stopAfter = 0;
  bool* aliveAfterInvalidate = nullptr;  // written inside the call that invalidates
  Weak<NSObject> weakSelf;
};

NS_DEFINE_CLASS(TimerTarget, NSObject,
                { cls.addMethod<TimerTarget, NSObject>("tick:", &TimerTarget::tick); })

class NSTimerTest : public ::testing::Test {
 protected:
  // The main run loop is shared by all tests, so timers left by an earlier one must go before the
  // manual clock, starting at 100, is installed.
  void SetUp() override {
    loop().reset();
    loop().setClock(clock_);
  }
  void TearDown() override { loop().reset(); }
  static NSRunLoop& loop() { return NSRunLoop::mainRunLoop(); }
  static Strong<TimerTarget> makeTarget() {
    auto target = alloc<TimerTarget>();
    target->init();
    target->weakSelf = target;
    return target;
  }

  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>(100);
};

TEST_F(NSTimerTest, RepeatingTimerKeepsADriftFreeScheduleAndSkipsMissedSlots) {
  auto target = makeTarget();
  auto timer = NSTimer::scheduledTimerWithTimeInterval(0.015, target, "tick:", nullptr, true);
  // Runs to 103. Firing n must equal 100 + n * 0.015 exactly, which holds only if each date is
  // worked out from the start; adding 0.015 again and again would gather rounding error.
  loop().runUntil(100 + 0.015 * 200);
  ASSERT_EQ(target->fired.size(), 200u);
  for (std::size_t n = 1; n <= 200; ++n) {
    ASSERT_EQ(target->fired[n - 1], 100 + n * 0.015) << "firing " << n;
  }
  EXPECT_EQ(target->lastSender, timer);

  // Late by 3.5 slots: one firing for the missed ones, then on at the next slot.
  clock_->set(100 + 0.015 * 203.5);
  // Slots 201, 202 and 203 have passed by 103.0525. They give one firing, and the next date is
  // slot 204, at 103.06.
  loop().runOnce();
  EXPECT_EQ(target->fired.size(), 201u);
  EXPECT_EQ(timer->fireDate(), 100 + 204 * 0.015);
  timer->invalidate();
}

TEST_F(NSTimerTest, InvalidateInsideTheCallbackStopsItAndReleasesTheTargetAfterTheCall) {
  Weak<TimerTarget> weak;
  Strong<NSTimer> timer;
  {
    auto target = makeTarget();
    target->stopAfter = 3;
    weak = target;
    // The strong reference made in this block ends with it, so from here on the timer alone keeps
    // the target.
    timer = NSTimer::scheduledTimerWithTimeInterval(0.15, target, "tick:", nullptr, true);
  }
  EXPECT_FALSE(weak.expired()) << "a valid repeating timer holds its target";
  loop().runUntil(100 + 0.15 * 3);
  EXPECT_FALSE(timer->isValid());
  EXPECT_TRUE(weak.expired()) << "released once the last call returned";
  loop().runUntil(110);
  EXPECT_EQ(loop().timerCount(), 0u);
}

TEST_F(NSTimerTest, TargetStaysAliveForTheWholeCallThatInvalidatesIt) {
  bool alive = false;
  auto target = makeTarget();
  target->stopAfter = 1;
  target->aliveAfterInvalidate = &alive;
  Weak<TimerTarget> weak = target;
  NSTimer::scheduledTimerWithTimeInterval(0.015, target, "tick:", nullptr, true);
  // With the test's own reference gone, nothing but the timer and the running call can keep the
  // target alive while it invalidates.
  target.reset();
  loop().runUntil(101);
  EXPECT_TRUE(alive);
  EXPECT_TRUE(weak.expired());
}

TEST_F(NSTimerTest, ZeroIntervalOneShotFiresOnALaterPassOnce) {
  loop().runOnce();
  int fired = 0;
  NSTimer::scheduledTimerWithTimeInterval(0, false, [&](NSTimer&) {
    ++fired;
    // Scheduled inside a pass: not fired in that pass.
    NSTimer::scheduledTimerWithTimeInterval(0, false, [&](NSTimer&) { fired += 10; });
  });
  EXPECT_EQ(fired, 0);
  loop().runOnce();
  EXPECT_EQ(fired, 1);
  // The inner timer adds 10 on this pass, giving 1 + 10 = 11. The next pass adds nothing, because
  // both timers were one-shots.
  loop().runOnce();
  EXPECT_EQ(fired, 11);
  loop().runOnce();
  EXPECT_EQ(fired, 11);
  EXPECT_EQ(loop().timerCount(), 0u);
}

}  // namespace
