// The runtime's table of classes by name, filled by one explicit registration call per library
// (registerPlatformClasses(), registerAppClasses()). Process-wide, main thread only.
#pragma once

#include <map>
#include <string>

#include "platform/foundation/ClassDescriptor.h"

class ClassRegistry {
 public:
  static ClassRegistry& shared();

  void add(ClassDescriptor& cls);
  // The class of that name, or null.
  ClassDescriptor* classNamed(const std::string& name) const;

 private:
  std::map<std::string, ClassDescriptor*> classes_;
};

Class NSClassFromString(const std::string& name);
