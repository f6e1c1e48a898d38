/*
 * Checks that a launched helper neither writes to the app's terminal nor waits for its input.
 */
#include "platform/foundation/ProcessLauncher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tests/harness/CapturedTerminal.h"
#include "tests/harness/TemporaryFolder.h"

namespace {

TEST(ProcessLauncher, AHelpersOutputAndInputAreNotTheAppsTerminal) {
  TemporaryFolder folder;
  std::string finished = folder.file("finished");
  CapturedTerminal terminal(folder.file("terminal"));
  // `cat` would wait for the terminal's input; given none, it ends at once.
  ASSERT_EQ(ProcessLauncher::shared().launch(
                "sh", {"-c", "echo out; echo complaint >&2; cat; : > '" + finished + "'"}),
            0);
  // Without this wait the terminal could be empty merely because the helper had not written yet;
  // the `finished` file then proves that `cat` came to an end.
  ASSERT_TRUE(ProcessLauncher::shared().waitForChildren(std::chrono::seconds(10)));
  EXPECT_TRUE(std::filesystem::exists(finished)) << "the helper did not run to its end";
  EXPECT_EQ(terminal.text(), "");
}

}  // namespace
