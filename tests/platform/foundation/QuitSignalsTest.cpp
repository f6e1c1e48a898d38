/*
 * Raises real quit signals at this process and checks that a watch holds them for a timed wait,
 * takes each one once, and leaves the signal mask as it found it.
 */
#include "platform/foundation/QuitSignals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <limits>

namespace {

constexpr NSTimeInterval kNoLimit = std::numeric_limits<double>::infinity();

class QuitSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(QuitSignalsTest, AQuitSignalEndsTheWaitAtOnceAndIsTakenOnce) {
  auto signals = QuitSignals::watch();
  ASSERT_TRUE(signals);
  // The watch has to exist by now, since the default action of these three signals is to end the
  // process.
  ASSERT_EQ(raise(GetParam()), 0);  // blocked: it waits for the watch instead of ending us
  EXPECT_TRUE(signals->waitFor(kNoLimit));
  EXPECT_FALSE(signals->waitFor(0)) << "the signal was not taken";
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalsTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST(QuitSignals, AWaitWithoutASignalEndsAtItsLimit) {
  auto signals = QuitSignals::watch();
  ASSERT_TRUE(signals);
  EXPECT_FALSE(signals->waitFor(0));
  EXPECT_FALSE(signals->waitFor(-5)) << "a deadline already past";
}

TEST(QuitSignals, GivesTheSignalsBackWhenItEnds) {
  sigset_t before;
  // With a null new set the call changes nothing and just reports the current mask, whatever its
  // first argument says.
  pthread_sigmask(SIG_SETMASK, nullptr, &before);
  QuitSignals::watch().reset();
  sigset_t after;
  pthread_sigmask(SIG_SETMASK, nullptr, &after);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    EXPECT_EQ(sigismember(&after, signal), sigismember(&before, signal)) << signal;
  }
}

}  // namespace
