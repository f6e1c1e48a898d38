// A fresh folder under the system's temporary directory, removed with everything in it when
// the object goes. Tests use it as a bundle of their own (NSBundle::setMainBundlePath).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return path_; }
  // The full path of `name` inside the folder.
  std::string file(const std::string& name) const;
  // Writes `bytes` to the file `name` inside the folder (replacing it); answers its full path.
  std::string write(const std::string& name, const std::string& bytes) const;
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const;

 private:
  std::string path_;
};
