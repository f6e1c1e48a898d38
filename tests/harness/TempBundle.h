// A copy of the built app bundle's resources in a temporary folder, without the files that a
// test wants missing, for launching the app from. Removed when destroyed.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "tests/harness/TemporaryFolder.h"

class TempBundle {
 public:
  // `missing` names files of the bundle's top folder ("state_closed.png") left out of the copy.
  explicit TempBundle(const std::set<std::string>& missing = {});
  TempBundle(const TempBundle&) = delete;
  TempBundle& operator=(const TempBundle&) = delete;

  std::string path() const { return folder_.path(); }
  // Replaces the copy's Info plist with one that holds `entries` (XML plist text of keys and
  // values) in its top dictionary.
  void writeInfoPlist(const std::string& entries) const;

 private:
  TemporaryFolder folder_;
};
