/*
 * Writes a shell script into a temporary folder and puts that folder ahead of the rest of PATH, so
 * a program started by the name xdg-open is the script. Each run logs its arguments, which
 * runsSoFar() parses back into lists. A run loops while the hold file exists, so release() has to
 * come before any wait for children.
 */
#include "tests/harness/FakeBrowser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "platform/foundation/ProcessLauncher.h"

FakeBrowser::FakeBrowser() : log_(folder_.file("runs.log")), holdFile_(folder_.file("hold")) {
  std::filesystem::path script = folder_.file("xdg-open");
  {
    // The inner scope closes the stream before the script can run: its text is then flushed, and
    // Linux does not execute a file that is still open for writing.
    std::ofstream out(script);
    // Runs started together take turns at the log, so their lines do not interleave.
    out << "#!/bin/sh\n"
        << "exec 9>> '" << log_.string() << ".lock'; flock 9\n"
        << "{ printf 'run %s\\n' \"$#\"; for a in \"$@\"; do printf 'arg %s\\n' \"$a\"; done; } >> "
           "'"
        << log_.string() << "'\n"
        << "exec 9>&-\n"
        << "while [ -e '" << holdFile_.string() << "' ]; do sleep 0.02; done\n";
  }
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const char* path = std::getenv("PATH");
  savedPath_ = path ? path : "";
  setenv("PATH", (folder_.path() + ":" + savedPath_).c_str(), 1);
}

FakeBrowser::~FakeBrowser() {
  // A held run would otherwise use up the whole wait below. The children should end before
  // folder_, destroyed after this body, removes the files they use.
  release();
  ProcessLauncher::shared().waitForChildren(std::chrono::seconds(10));
  setenv("PATH", savedPath_.c_str(), 1);
}

void FakeBrowser::hold() {
  std::ofstream(holdFile_).put('\n');
}

void FakeBrowser::release() {
  std::error_code ignored;
  std::filesystem::remove(holdFile_, ignored);
}

std::vector<std::vector<std::string>> FakeBrowser::runs() {
  release();
  EXPECT_TRUE(ProcessLauncher::shared().waitForChildren(std::chrono::seconds(10)))
      << "a started opener did not end";
  return runsSoFar();
}

std::vector<std::vector<std::string>> FakeBrowser::runsSoFar() const {
  std::vector<std::vector<std::string>> runs;
  std::ifstream in(log_);
  std::string line;
  while (std::getline(in, line)) {
    // A run with the arguments a and b logs "run 2", "arg a", "arg b" and becomes the list {a, b}.
    // The number is not read; the line only starts a new list, so a run without arguments gives an
    // empty one.
    if (line.rfind("run ", 0) == 0) {
      runs.emplace_back();
    } else if (line.rfind("arg ", 0) == 0 && !runs.empty()) {
      runs.back().push_back(line.substr(4));
    }
  }
  return runs;
}
