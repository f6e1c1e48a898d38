// An autorelease scope: objects handed to autorelease() stay alive until the innermost open
// scope closes. Scopes nest; main thread only.
#pragma once

#include <vector>

#include "platform/foundation/NSObject.h"

class NSAutoreleasePool {
 public:
  NSAutoreleasePool();
  ~NSAutoreleasePool();
  NSAutoreleasePool(const NSAutoreleasePool&) = delete;
  NSAutoreleasePool& operator=(const NSAutoreleasePool&) = delete;

  // Keeps `object` alive until the innermost scope closes; without a scope it is kept by
  // nothing but the caller. Answers the object.
  static id autorelease(const id& object);
  static bool isOpen();

 private:
  std::vector<id> objects_;
  NSAutoreleasePool* outer_;
};
