/*
 * Builds arrays by copying a counted run of object pointers or by taking over a vector, and checks
 * the index on each read.
 */
#include "platform/foundation/NSArray.h"

NS_DEFINE_CLASS(NSArray, NSObject, {})

Strong<NSArray> NSArray::arrayWithObjects(const id* objects, uint32_t count) {
  return std::make_shared<NSArray>(std::vector<id>(objects, objects + count));
}

Strong<NSArray> NSArray::arrayWithObjects(std::vector<id> objects) {
  return std::make_shared<NSArray>(std::move(objects));
}

id NSArray::objectAtIndexedSubscript(uint32_t index) const {
  return index < objects_.size() ? objects_[index] : nullptr;
}
