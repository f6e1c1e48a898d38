/*
 * Captures standard output around off-screen frames to check that the first one is reported with
 * its time, and just when the environment asks for it.
 */
#include "platform/sdl/SdlFirstPresentReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/harness/AppHarness.h"

namespace {

TEST(SdlFirstPresentReport, WithTheSettingTheFirstFrameOffScreenPrintsItsTimeOnce) {
  setenv("SDLKIT_REPORT_FIRST_PRESENT", "1", 1);
  AppHarness app;
  testing::internal::CaptureStdout();
  app.snapshot();
  // Asks for a redraw, so that the second snapshot has a frame to draw.
  app.window()->setNeedsDisplayForWindow();
  app.snapshot();
  std::string printed = testing::internal::GetCapturedStdout();
  // The pattern must match the whole output, so a second report would fail it.
  EXPECT_THAT(printed, testing::MatchesRegex("first-present [0-9]+\\.[0-9]{9}\n"));
}

TEST(SdlFirstPresentReport, WithoutTheSettingPrintsNothing) {
  unsetenv("SDLKIT_REPORT_FIRST_PRESENT");
  AppHarness app;
  testing::internal::CaptureStdout();
  app.snapshot();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
