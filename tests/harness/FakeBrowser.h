// Puts a stand-in "xdg-open" first on PATH while it lives: a script that appends the arguments
// of each of its runs to a log. Restores PATH and removes its folder when destroyed.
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

  // Waits (with a watchdog) for every started child to end, then answers the argument list of
  // each run of the stand-in, in order.
  std::vector<std::vector<std::string>> runs() const;

 private:
  TemporaryFolder folder_;
  std::filesystem::path log_;
  std::string savedPath_;
};
