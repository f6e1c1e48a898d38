/*
 * Gives the root class its behaviour by asking the receiver's own descriptor: messages and
 * key-value writes are looked up by name along the superclass chain, then called on the object.
 * init() and performSelector() use shared_from_this(), so the object must already be owned by a
 * shared_ptr; neither works inside a constructor.
 */
#include "platform/foundation/NSObject.h"

#include "platform/foundation/NSException.h"

ClassDescriptor& NSObject::descriptor() {
  // Never deleted, so pointers to it hold until the process ends. The null superclass ends the
  // chain walks.
  static ClassDescriptor* d =
      new ClassDescriptor("NSObject", nullptr, []() -> id { return std::make_shared<NSObject>(); });
  return *d;
}

id NSObject::init() {
  return shared_from_this();
}

id NSObject::initWithCoder(NSCoder&) {
  // A virtual call, so a subclass that overrides only init() is set up by it here too.
  return init();
}

bool NSObject::isKindOfClass(Class cls) const {
  return objectClass()->isSubclassOf(cls);
}

bool NSObject::respondsToSelector(const std::string& selector) const {
  return objectClass()->findMethod(selector) != nullptr;
}

void NSObject::performSelector(const std::string& selector, const id& argument) {
  auto* method = objectClass()->findMethod(selector);
  if (!method) {
    throw NSException(
        "NSInvalidArgumentException",
        "-[" + objectClass()->name + " " + selector + "]: unrecognized selector sent to instance");
  }
  // Keep the receiver alive for the whole call, whoever else lets go of it meanwhile.
  auto keepAlive = shared_from_this();
  (*method)(*this, argument);
}

void NSObject::setValueForKey(const id& value, const std::string& key) {
  auto* setter = objectClass()->findProperty(key);
  if (!setter) {
    throw NSException("NSUnknownKeyException", "[<" + objectClass()->name +
                                                   "> setValue:forKey:]: this class is not key "
                                                   "value coding-compliant for the key " +
                                                   key + ".");
  }
  // Setters built from typed methods let null through to the owner and refuse only a non-null
  // value of another class.
  if (!(*setter)(*this, value)) {
    throw NSException("NSInvalidArgumentException",
                      "[<" + objectClass()->name +
                          "> setValue:forKey:]: wrong kind of value for the key " + key + ".");
  }
}

std::string NSObject::description() const {
  return "<" + objectClass()->name + ">";
}
