#include "bench/ProcessFigures.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::size_t readResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t total = 0, resident = 0;
  statm >> total >> resident;
  return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

int entriesIn(const char* folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return -1;
  return static_cast<int>(std::distance(entries, std::filesystem::directory_iterator()));
}

}  // namespace

ProcessFigures ProcessFigures::now() {
  ProcessFigures figures;
  figures.residentBytes = readResidentBytes();
  // The directory iterator's own descriptor is counted alike at every reading.
  figures.openFiles = entriesIn("/proc/self/fd");
  figures.threads = entriesIn("/proc/self/task");
  return figures;
}

double ProcessFigures::residentMegabytes() const {
  return static_cast<double>(residentBytes) / (1024.0 * 1024.0);
}
