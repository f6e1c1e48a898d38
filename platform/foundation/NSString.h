// An immutable string object, for the places that hold objects (lists, dictionaries,
// key-value values). Plain text elsewhere in the layer is std::string.
#pragma once

#include <string>

#include "platform/foundation/NSObject.h"

class NSString : public NSObject {
  NS_DECLARE_CLASS(NSString)

 public:
  NSString() = default;
  explicit NSString(std::string value) : value_(std::move(value)) {}
  static Strong<NSString> stringWithString(std::string value);

  const std::string& string() const { return value_; }
  std::size_t length() const { return value_.size(); }
  // Equality of the whole string, case-sensitive; a null argument is never equal.
  bool isEqualToString(const Strong<NSString>& other) const;
  bool isEqualToString(const std::string& other) const { return value_ == other; }
  std::string description() const override { return value_; }

 private:
  std::string value_;
};

// The class's name as a string object; null for no class.
Strong<NSString> NSStringFromClass(Class cls);
