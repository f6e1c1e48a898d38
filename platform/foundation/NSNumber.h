// A number object: a Boolean, a signed or unsigned integer or a double, kept as given.
#pragma once

#include <cstdint>
#include <variant>

#include "platform/foundation/NSObject.h"

// The stored type is remembered, so a Boolean true can be told from an integer 1 although both
// read as 1.
class NSNumber : public NSObject {
  NS_DECLARE_CLASS(NSNumber)

 public:
  using Value = std::variant<bool, int64_t, uint64_t, double>;
  // Names the type because an empty variant would hold its first alternative, bool; a default
  // number is an integer 0.
  NSNumber() : value_(int64_t{0}) {}
  explicit NSNumber(Value value) : value_(value) {}

  static Strong<NSNumber> numberWithBool(bool value);
  static Strong<NSNumber> numberWithLongLong(int64_t value);
  static Strong<NSNumber> numberWithUnsignedLongLong(uint64_t value);
  static Strong<NSNumber> numberWithDouble(double value);

  bool boolValue() const;
  int64_t longLongValue() const;
  double doubleValue() const;
  bool isBool() const { return std::holds_alternative<bool>(value_); }
  const Value& value() const { return value_; }
  // Compares by value, not by kind: true, 1 and 1.0 are all equal.
  bool isEqualToNumber(const NSNumber& other) const;
  std::string description() const override;

 private:
  Value value_;
};
