#include "platform/foundation/ProcessLauncher.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/harness/TemporaryFolder.h"

namespace {

// Points this process's stdout and stderr at a file while it lives, as a terminal would take
// them.
class CapturedTerminal {
 public:
  explicit CapturedTerminal(const std::string& path)
      : file_(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)),
        savedOut_(dup(STDOUT_FILENO)),
        savedError_(dup(STDERR_FILENO)) {
    dup2(file_, STDOUT_FILENO);
    dup2(file_, STDERR_FILENO);
  }
  ~CapturedTerminal() {
    dup2(savedOut_, STDOUT_FILENO);
    dup2(savedError_, STDERR_FILENO);
    close(savedOut_);
    close(savedError_);
    close(file_);
  }

 private:
  int file_, savedOut_, savedError_;
};

std::string contentsOf(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ProcessLauncher, AHelpersOutputAndInputAreNotTheAppsTerminal) {
  TemporaryFolder folder;
  std::string terminal = folder.file("terminal");
  std::string finished = folder.file("finished");
  {
    CapturedTerminal capture(terminal);
    // `cat` would wait for the terminal's input; given none, it ends at once.
    ASSERT_EQ(ProcessLauncher::shared().launch(
                  "sh", {"-c", "echo out; echo complaint >&2; cat; : > '" + finished + "'"}),
              0);
    ASSERT_TRUE(ProcessLauncher::shared().waitForChildren(std::chrono::seconds(10)));
  }
  EXPECT_TRUE(std::filesystem::exists(finished)) << "the helper did not run to its end";
  EXPECT_EQ(contentsOf(terminal), "");
}

}  // namespace
