// What this process holds now, read from /proc: resident memory, open descriptors and threads.
#pragma once

#include <cstddef>

struct ProcessFigures {
  std::size_t residentBytes = 0;
  int openFiles = 0;
  int threads = 0;

  static ProcessFigures now();
  double residentMegabytes() const;
};
