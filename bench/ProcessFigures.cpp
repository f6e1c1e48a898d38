/*
 * Makes one reading from the resident size and the entry counts of two /proc folders.
 */
#include "bench/ProcessFigures.h"

#include <filesystem>
#include <iterator>
#include <string>

#include "bench/BenchSupport.h"

namespace {

int entriesIn(const char* folder) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  // Keeps a folder that cannot be opened apart from an empty one, which gives 0.
  if (error) return -1;
  // The walk skips "." and "..", so three threads give 3.
  return static_cast<int>(std::distance(entries, std::filesystem::directory_iterator()));
}

}  // namespace

ProcessFigures ProcessFigures::now() {
  ProcessFigures figures;
  figures.residentBytes = BenchSupport::residentBytes();
  // The directory iterator's own descriptor is counted alike at every reading.
  figures.openFiles = entriesIn("/proc/self/fd");
  figures.threads = entriesIn("/proc/self/task");
  return figures;
}

// Binary megabytes: 3,145,728 bytes give 3.0.
double ProcessFigures::residentMegabytes() const {
  return static_cast<double>(residentBytes) / (1024.0 * 1024.0);
}
