/*
 * Drives the main run loop on a manual clock that starts at 100, so firing times can be compared
 * exactly. runOnce() makes a single pass at the clock's instant, while runUntil() carries the
 * clock on to a later one. Tests that need times use TickRecorder as a target; those that need
 * only order or a count use callbacks. The loop is shared by the whole process, so the fixture
 * resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/NSRunLoop.h"
#include "platform/foundation/NSTimer.h"

namespace {

// A timer target that records when it was sent its message.
class TickRecorder : public NSObject {
  NS_DECLARE_CLASS(TickRecorder)

 public:
  // Takes the sender as a plain NSObject and casts it back, so a test can check which timer sent
  // the message.
  void tick(const Strong<NSObject>& timer) {
    times.push_back(NSRunLoop::mainRunLoop().now());
    lastTimer = std::dynamic_pointer_cast<NSTimer>(timer);
    if (stopAfter && times.size() == stopAfter) lastTimer->invalidate();
  }
  std::vector<NSTimeInterval> times;
  Strong<NSTimer> lastTimer;
  // Zero means never; otherwise the timer is invalidated from inside its own callback at that
  // tick.
  std::size_t stopAfter = 0;
};

// Registers the method under the selector "tick:", the name by which the timers below refer to it.
NS_DEFINE_CLASS(TickRecorder, NSObject,
                { cls.addMethod<TickRecorder, NSObject>("tick:", &TickRecorder::tick); })

class RunLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    loop().reset();
    loop().setClock(clock);
  }
  void TearDown() override { loop().reset(); }
  static NSRunLoop& loop() { return NSRunLoop::mainRunLoop(); }

  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(100);
};

TEST_F(RunLoopTest, RepeatingTimerKeepsItsScheduleAndFiresOnceForMissedSlots) {
  auto recorder = std::make_shared<TickRecorder>();
  // Quarters are exact in binary, so the times can be compared without a tolerance.
  auto timer = NSTimer::scheduledTimerWithTimeInterval(0.25, recorder, "tick:", nullptr, true);
  loop().runUntil(100.8);
  EXPECT_EQ(recorder->times, (std::vector<NSTimeInterval>{100.25, 100.5, 100.75}));

  // Late by three slots: one firing for all of them, then back on the original grid.
  clock->set(101.8);
  loop().runOnce();
  ASSERT_EQ(recorder->times.size(), 4u);
  EXPECT_EQ(recorder->times.back(), 101.8);
  // The slots from 101.0 to 101.75 have passed at 101.8 and share one firing. The next date is
  // 102.0 from the original grid, not 101.8 + 0.25 = 102.05.
  EXPECT_EQ(timer->fireDate(), 102.0);
  loop().runUntil(102.3);
  EXPECT_EQ(recorder->times.back(), 102.25);
  // Three on time, one late, then 102.0 and 102.25.
  EXPECT_EQ(recorder->times.size(), 6u);
  EXPECT_EQ(recorder->lastTimer, timer);
}

TEST_F(RunLoopTest, ZeroIntervalOneShotFiresOnTheNextPassNotTheCurrentOne) {
  auto recorder = std::make_shared<TickRecorder>();
  Strong<NSTimer> oneShot;
  // The one-shot is created during a pass and is due at that same instant. If the pass picked it
  // up at once, a callback that keeps scheduling zero-interval timers could hold the loop in one
  // pass for good.
  auto scheduler = NSTimer::scheduledTimerWithTimeInterval(0, false, [&](NSTimer&) {
    oneShot = NSTimer::scheduledTimerWithTimeInterval(0, recorder, "tick:", nullptr, false);
  });
  loop().runOnce();  // fires the scheduler, which schedules the one-shot
  ASSERT_TRUE(oneShot);
  EXPECT_TRUE(recorder->times.empty());
  loop().runOnce();
  EXPECT_EQ(recorder->times.size(), 1u);
  EXPECT_FALSE(oneShot->isValid());
  // A further pass shows that the one-shot does not come back.
  loop().runOnce();
  EXPECT_EQ(recorder->times.size(), 1u);
  EXPECT_EQ(clock->now(), 100);
}

TEST_F(RunLoopTest, InvalidateInsideTheCallbackStopsAtOnce) {
  auto recorder = std::make_shared<TickRecorder>();
  recorder->stopAfter = 3;
  NSTimer::scheduledTimerWithTimeInterval(0.1, recorder, "tick:", nullptr, true);
  loop().runUntil(101);
  // The ticks near 100.1, 100.2 and 100.3 arrive and the later slots up to 101 do not. The zero
  // count below shows that the loop has let go of the timer as well.
  EXPECT_EQ(recorder->times.size(), 3u);
  EXPECT_EQ(loop().timerCount(), 0u);
}

TEST_F(RunLoopTest, RepeatingTimerHoldsItsTargetUntilInvalidated) {
  auto recorder = std::make_shared<TickRecorder>();
  Weak<TickRecorder> watch = recorder;
  auto timer = NSTimer::scheduledTimerWithTimeInterval(0.5, recorder, "tick:", nullptr, true);
  // The test now has no strong reference to the recorder, so watch stays valid only if the timer
  // holds its target. The firings at 100.5 and 101.0 make the two times.
  recorder.reset();
  loop().runUntil(101.2);
  ASSERT_FALSE(watch.expired());
  EXPECT_EQ(watch.lock()->times.size(), 2u);
  timer->invalidate();
  // The local timer still exists here, so it is invalidate() that lets go of the target, not the
  // timer's destruction. The recorder's lastTimer points back at the timer, a cycle that would
  // otherwise keep both alive.
  EXPECT_TRUE(watch.expired());
}

TEST_F(RunLoopTest, TimersFireInFireDateOrder) {
  std::vector<int> order;
  // Scheduled as 3, 1, 2, so that neither the order of scheduling nor its reverse gives the
  // expected 1, 2, 3.
  NSTimer::scheduledTimerWithTimeInterval(0.3, false, [&](NSTimer&) { order.push_back(3); });
  NSTimer::scheduledTimerWithTimeInterval(0.1, false, [&](NSTimer&) { order.push_back(1); });
  NSTimer::scheduledTimerWithTimeInterval(0.2, false, [&](NSTimer&) { order.push_back(2); });
  clock->set(101);  // all three are due in the same pass
  loop().runOnce();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(RunLoopTest, SleepsUntilTheNextDeadlineInsteadOfSpinning) {
  int fired = 0;
  NSTimer::scheduledTimerWithTimeInterval(5, false, [&](NSTimer&) { ++fired; });
  auto before = loop().passCount();
  loop().runUntil(110);
  EXPECT_EQ(fired, 1);
  // Ten seconds with a single date at 105 need only a few passes, whereas a loop that advanced in
  // small steps would make many. The difference is taken so that passes made earlier do not count.
  EXPECT_LE(loop().passCount() - before, 3u);
}

TEST_F(RunLoopTest, UnknownSelectorIsReportedWhenTheTimerFires) {
  auto recorder = std::make_shared<TickRecorder>();
  NSTimer::scheduledTimerWithTimeInterval(0.1, recorder, "noSuchMessage", nullptr, false);
  // Only the run is expected to throw: an exception from scheduling, one line earlier, would fail
  // the test. The timer is due at 100.1, inside this run.
  EXPECT_THROW(loop().runUntil(100.2), std::exception);
}

}  // namespace
