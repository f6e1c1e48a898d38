/*
 * Answers questions about a class by name, walking from the class itself up its superclass links,
 * so the nearest registration wins and a subclass overrides its ancestors. Methods, outlets,
 * properties and their value classes share one search template. Only ensureInitialized() changes
 * state, through a mutable flag.
 */
#include "platform/foundation/ClassDescriptor.h"

ClassDescriptor::ClassDescriptor(std::string name, ClassDescriptor* superclass, Allocator alloc)
    : name(std::move(name)), superclass(superclass), alloc(std::move(alloc)) {}

void ClassDescriptor::ensureInitialized() const {
  if (initializeSent_) return;
  initializeSent_ = true;
  if (superclass) superclass->ensureInitialized();
  if (initialize) initialize();
}

// A class counts as a subclass of itself. A null `other` gives false, since the walk ends before
// null is compared.
bool ClassDescriptor::isSubclassOf(Class other) const {
  for (Class cls = this; cls; cls = cls->superclass) {
    if (cls == other) return true;
  }
  return false;
}

namespace {
// The result points into the map of the class that holds the entry, so it stays valid while that
// entry exists.
template <class Map>
const typename Map::mapped_type* findInChain(Class cls, Map ClassDescriptor::*member,
                                             const std::string& key) {
  for (; cls; cls = cls->superclass) {
    auto& map = cls->*member;
    if (auto it = map.find(key); it != map.end()) return &it->second;
  }
  return nullptr;
}
}  // namespace

const ClassDescriptor::Method* ClassDescriptor::findMethod(const std::string& selector) const {
  return findInChain(this, &ClassDescriptor::methods, selector);
}

const ClassDescriptor::Setter* ClassDescriptor::findOutlet(const std::string& name) const {
  return findInChain(this, &ClassDescriptor::outlets, name);
}

bool ClassDescriptor::takesKey(const std::string& key) const {
  // The flag is inherited: one ancestor that sets it makes every key acceptable here, registered
  // or not.
  for (Class cls = this; cls; cls = cls->superclass) {
    if (cls->decidesItsOwnKeys) return true;
  }
  return findProperty(key) != nullptr;
}

const ClassDescriptor* ClassDescriptor::propertyClass(const std::string& key) const {
  for (Class cls = this; cls; cls = cls->superclass) {
    // Checked before the lookup, so a key registered with a value class still answers null here.
    if (cls->decidesItsOwnKeys) return nullptr;
  }
  auto* found = findInChain(this, &ClassDescriptor::propertyClasses, key);
  return found ? *found : nullptr;
}

const ClassDescriptor* ClassDescriptor::outletClass(const std::string& name) const {
  auto* found = findInChain(this, &ClassDescriptor::outletClasses, name);
  return found ? *found : nullptr;
}

const ClassDescriptor::Setter* ClassDescriptor::findProperty(const std::string& key) const {
  return findInChain(this, &ClassDescriptor::properties, key);
}
