/*
 * Swaps the process's stdout and stderr descriptors for one file and puts the saved ones back at
 * the end. As the swap is made on the descriptors, raw writes and child processes are caught along
 * with stdio.
 */
#include "tests/harness/CapturedTerminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

CapturedTerminal::CapturedTerminal(std::string path)
    : path_(std::move(path)),
      file_(open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600)),
      savedOut_(dup(STDOUT_FILENO)),
      savedError_(dup(STDERR_FILENO)) {
  // Text still in stdio's buffers belongs to the old destination, so it has to go out before the
  // descriptors change.
  std::fflush(nullptr);
  dup2(file_, STDOUT_FILENO);
  dup2(file_, STDERR_FILENO);
}

CapturedTerminal::~CapturedTerminal() {
  std::fflush(nullptr);
  dup2(savedOut_, STDOUT_FILENO);
  dup2(savedError_, STDERR_FILENO);
  close(savedOut_);
  close(savedError_);
  close(file_);
}

std::string CapturedTerminal::text() const {
  std::fflush(nullptr);
  std::ifstream in(path_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
