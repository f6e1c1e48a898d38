// The application bundle: the folder that holds the executable and its resources (the Info
// plist, interface descriptions, sounds, images, fonts). Main thread only.
#pragma once

#include <string>

#include "platform/foundation/NSDictionary.h"
#include "platform/foundation/NSObject.h"

class NSBundle : public NSObject {
  NS_DECLARE_CLASS(NSBundle)

 public:
  NSBundle() = default;
  explicit NSBundle(std::string path) : path_(std::move(path)) {}

  // The folder of the running executable, unless a test has put another in its place.
  static Strong<NSBundle> mainBundle();
  // Replaces the main bundle (tests and tools); an empty path restores the default.
  static void setMainBundlePath(const std::string& path);

  const std::string& bundlePath() const { return path_; }
  // The full path of the resource "name.type" if that file exists; empty otherwise, also for
  // a name or type that holds a path separator or "..".
  std::string pathForResource(const std::string& name, const std::string& type) const;
  // The bundle's Info plist, read once per bundle object.
  Strong<NSDictionary> infoDictionary();
  // Why there is no Info dictionary ("<path> is missing"), or empty when there is one.
  const std::string& infoDictionaryProblem();
  id objectForInfoDictionaryKey(const std::string& key);

 private:
  std::string path_;
  Strong<NSDictionary> info_;
  std::string infoProblem_;
  bool infoRead_ = false;
};
