// An immutable dictionary from string keys to objects, as property lists hold them.
#pragma once

#include <map>
#include <string>

#include "platform/foundation/NSObject.h"

class NSDictionary : public NSObject {
  NS_DECLARE_CLASS(NSDictionary)

 public:
  NSDictionary() = default;
  explicit NSDictionary(std::map<std::string, id> entries) : entries_(std::move(entries)) {}

  // The file's top-level dictionary (XML or binary property list); null when the path is
  // empty, the file unreadable or not a list, or its top level not a dictionary.
  static Strong<NSDictionary> dictionaryWithContentsOfFile(const std::string& path);

  // The value under the key, or null; keys compare exactly. A key that is no string finds
  // nothing.
  id objectForKey(const id& key) const;
  id objectForKey(const std::string& key) const;
  template <class T>
  std::shared_ptr<T> objectAs(const std::string& key) const {
    return std::dynamic_pointer_cast<T>(objectForKey(key));
  }
  std::size_t count() const { return entries_.size(); }
  const std::map<std::string, id>& entries() const { return entries_; }

 private:
  std::map<std::string, id> entries_;
};
