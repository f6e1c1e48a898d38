/*
 * Keeps one process-wide map from name to descriptor, without owning the descriptors; adding a
 * second class under a name replaces the first.
 */
#include "platform/foundation/ClassRegistry.h"

ClassRegistry& ClassRegistry::shared() {
  static ClassRegistry registry;
  return registry;
}

void ClassRegistry::add(ClassDescriptor& cls) {
  classes_[cls.name] = &cls;
}

ClassDescriptor* ClassRegistry::classNamed(const std::string& name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second;
}

Class NSClassFromString(const std::string& name) {
  return ClassRegistry::shared().classNamed(name);
}
