/*
 * Creates a uniquely named folder, resolves names inside it and removes it at the end. Both forms
 * of write() end in the same binary write.
 */
#include "tests/harness/TemporaryFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kt-test-XXXXXX").string();
  // mkdtemp changes pattern in place, so path_ is taken only afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // With an error code remove_all reports file system errors without throwing, which a destructor
  // must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryFolder::file(const std::string& name) const {
  // Names are to be relative: joining an absolute path would replace the folder.
  return (std::filesystem::path(path_) / name).string();
}

std::string TemporaryFolder::write(const std::string& name, const std::string& bytes) const {
  std::string full = file(name);
  std::ofstream file(full, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open shows here too, as writing to such a stream leaves it failed.
  if (!file) throw std::runtime_error("cannot write " + full);
  return full;
}

std::string TemporaryFolder::write(const std::string& name,
                                   const std::vector<uint8_t>& bytes) const {
  return write(name, std::string(bytes.begin(), bytes.end()));
}
