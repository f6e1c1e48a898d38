// An immutable ordered list of objects.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/foundation/NSObject.h"

class NSArray : public NSObject {
  NS_DECLARE_CLASS(NSArray)

 public:
  NSArray() = default;
  explicit NSArray(std::vector<id> objects) : objects_(std::move(objects)) {}

  static Strong<NSArray> arrayWithObjects(const id* objects, uint32_t count);
  static Strong<NSArray> arrayWithObjects(std::vector<id> objects);

  uint32_t count() const { return static_cast<uint32_t>(objects_.size()); }
  // The element at an index below the count; null past the end.
  id objectAtIndexedSubscript(uint32_t index) const;
  template <class T>
  std::shared_ptr<T> objectAs(uint32_t index) const {
    return std::dynamic_pointer_cast<T>(objectAtIndexedSubscript(index));
  }
  const std::vector<id>& objects() const { return objects_; }

 private:
  std::vector<id> objects_;
};
