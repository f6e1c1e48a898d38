/*
 * Creates a uniquely named folder and throws when that fails.
 */
#include "tests/harness/TempFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <vector>

std::filesystem::path makeTempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  // mkdtemp writes the chosen name over the Xs, so it needs a writable copy that ends in a null
  // character.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) throw std::runtime_error("cannot make a folder from " + pattern);
  return buffer.data();
}
