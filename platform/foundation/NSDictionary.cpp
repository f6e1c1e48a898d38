/*
 * Looks values up in a map with string keys, and loads such a map from a property list file if its
 * top level is a dictionary.
 */
#include "platform/foundation/NSDictionary.h"

#include "platform/foundation/NSString.h"
#include "platform/foundation/PropertyList.h"

NS_DEFINE_CLASS(NSDictionary, NSObject, {})

Strong<NSDictionary> NSDictionary::dictionaryWithContentsOfFile(const std::string& path) {
  if (path.empty()) return nullptr;
  return std::dynamic_pointer_cast<NSDictionary>(PropertyList::readFile(path));
}

id NSDictionary::objectForKey(const id& key) const {
  // The cast also gives null for a null key, so that finds nothing too.
  auto text = std::dynamic_pointer_cast<NSString>(key);
  return text ? objectForKey(text->string()) : nullptr;
}

id NSDictionary::objectForKey(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : it->second;
}
