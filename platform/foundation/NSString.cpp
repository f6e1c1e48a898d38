/*
 * Builds string objects, compares them by their whole text, and wraps a class's name as a string
 * object.
 */
#include "platform/foundation/NSString.h"

NS_DEFINE_CLASS(NSString, NSObject, {})

Strong<NSString> NSString::stringWithString(std::string value) {
  return std::make_shared<NSString>(std::move(value));
}

bool NSString::isEqualToString(const Strong<NSString>& other) const {
  return other && other->value_ == value_;
}

Strong<NSString> NSStringFromClass(Class cls) {
  return cls ? NSString::stringWithString(cls->name) : nullptr;
}
