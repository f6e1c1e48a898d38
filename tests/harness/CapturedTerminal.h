// Points this process's stdout and stderr at a file while it lives, as a terminal would take
// them, so a test can read what the code under test (or a child it starts) printed.
#pragma once

#include <string>

class CapturedTerminal {
 public:
  explicit CapturedTerminal(std::string path);
  ~CapturedTerminal();
  CapturedTerminal(const CapturedTerminal&) = delete;
  CapturedTerminal& operator=(const CapturedTerminal&) = delete;

  // Everything printed so far.
  std::string text() const;

 private:
  std::string path_;
  int file_, savedOut_, savedError_;
};
