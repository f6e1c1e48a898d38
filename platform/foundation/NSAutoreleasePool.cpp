/*
 * Keeps the open scopes as a chain through outer_ with `innermost` at its head, so scopes must
 * close in reverse order of opening.
 */
#include "platform/foundation/NSAutoreleasePool.h"

namespace {
NSAutoreleasePool* innermost = nullptr;
}

NSAutoreleasePool::NSAutoreleasePool() : outer_(innermost) {
  innermost = this;
}

NSAutoreleasePool::~NSAutoreleasePool() {
  innermost = outer_;
  // Objects released here may autorelease more into the outer scope.
  std::vector<id> drained;
  // The objects are released when `drained` goes, after `innermost` has moved outward.
  drained.swap(objects_);
}

id NSAutoreleasePool::autorelease(const id& object) {
  if (innermost && object) innermost->objects_.push_back(object);
  return object;
}

bool NSAutoreleasePool::isOpen() {
  return innermost != nullptr;
}
