// Puts a stand-in "xdg-open" first on PATH while it lives: a script that appends the arguments
// of each of its runs to a log and, while held, keeps running as a browser's first start does.
// Restores PATH and removes its folder when destroyed.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/harness/TemporaryFolder.h"

class FakeBrowser {
 public:
  FakeBrowser();
  ~FakeBrowser();
  FakeBrowser(const FakeBrowser&) = delete;
  FakeBrowser& operator=(const FakeBrowser&) = delete;

  // Runs started from now on keep running until release(); runs started before are not held.
  void hold();
  void release();

  // Releases any held run, waits (with a watchdog) for every started child to end, then answers
  // the argument list of each run of the stand-in, in order.
  std::vector<std::vector<std::string>> runs();
  // The runs logged so far, without waiting for any to end.
  std::vector<std::vector<std::string>> runsSoFar() const;

 private:
  TemporaryFolder folder_;
  std::filesystem::path log_;
  std::filesystem::path holdFile_;
  std::string savedPath_;
};
