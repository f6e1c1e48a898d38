/*
 * Finds the application's files in one folder and reads its Info plist on first use. The main
 * bundle sits in a static slot, filled on demand from the executable's folder; emptying the slot
 * makes the next mainBundle() build a new bundle, which reads its plist afresh. infoDictionary()
 * stores both the result and the problem text, and the other Info accessors go through it.
 */
#include "platform/foundation/NSBundle.h"

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/foundation/ClassDescriptor.h"
#include "platform/foundation/PropertyList.h"

NS_DEFINE_CLASS(NSBundle, NSObject, {})

namespace {

Strong<NSBundle>& mainBundleSlot() {
  static Strong<NSBundle> bundle;
  return bundle;
}

std::string executableFolder() {
  std::error_code error;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
  // When the link cannot be read, the current folder stands in; if that fails too, the path is
  // empty.
  if (error) return std::filesystem::current_path(error).string();
  return exe.parent_path().string();
}

// Refuses two dots in a row anywhere, so "a..b" is turned down as well as "..".
bool isPlainName(const std::string& part) {
  return part.find('/') == std::string::npos && part.find('\0') == std::string::npos &&
         part.find("..") == std::string::npos;
}

}  // namespace

Strong<NSBundle> NSBundle::mainBundle() {
  auto& bundle = mainBundleSlot();
  if (!bundle) bundle = std::make_shared<NSBundle>(executableFolder());
  return bundle;
}

void NSBundle::setMainBundlePath(const std::string& path) {
  mainBundleSlot() = path.empty() ? nullptr : std::make_shared<NSBundle>(path);
}

std::string NSBundle::pathForResource(const std::string& name, const std::string& type) const {
  if (name.empty() || !isPlainName(name) || !isPlainName(type)) return {};
  std::string file = type.empty() ? name : name + "." + type;
  std::filesystem::path full = std::filesystem::path(path_) / file;
  // With an error code the check answers false on failure instead of throwing.
  std::error_code error;
  if (!std::filesystem::is_regular_file(full, error)) return {};
  return full.string();
}

Strong<NSDictionary> NSBundle::infoDictionary() {
  if (!infoRead_) {
    // Set before the read, so a failed read is not tried again.
    infoRead_ = true;
    std::string path = (std::filesystem::path(path_) / "Info.plist").string();
    std::string problem;
    id list = PropertyList::readFile(path, &problem);
    info_ = std::dynamic_pointer_cast<NSDictionary>(list);
    // A plist whose top level is an array gives "<path> holds a NSArray, not a dictionary".
    if (list && !info_) problem = "holds a " + list->objectClass()->name + ", not a dictionary";
    if (!info_) infoProblem_ = path + " " + problem;
  }
  return info_;
}

const std::string& NSBundle::infoDictionaryProblem() {
  infoDictionary();
  return infoProblem_;
}

id NSBundle::objectForInfoDictionaryKey(const std::string& key) {
  auto info = infoDictionary();
  return info ? info->objectForKey(key) : nullptr;
}
