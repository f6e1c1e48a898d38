/*
 * Stores each number as the type it was made with and converts it on reading. Truth and equality
 * go through double, so the stored kind plays no part in them.
 */
#include "platform/foundation/NSNumber.h"

#include <string>

NS_DEFINE_CLASS(NSNumber, NSObject, {})

Strong<NSNumber> NSNumber::numberWithBool(bool value) {
  return std::make_shared<NSNumber>(value);
}
Strong<NSNumber> NSNumber::numberWithLongLong(int64_t value) {
  return std::make_shared<NSNumber>(value);
}
Strong<NSNumber> NSNumber::numberWithUnsignedLongLong(uint64_t value) {
  return std::make_shared<NSNumber>(value);
}
Strong<NSNumber> NSNumber::numberWithDouble(double value) {
  return std::make_shared<NSNumber>(value);
}

double NSNumber::doubleValue() const {
  return std::visit([](auto v) { return static_cast<double>(v); }, value_);
}

int64_t NSNumber::longLongValue() const {
  // A double is cut towards zero: 2.9 gives 2 and -2.9 gives -2.
  return std::visit([](auto v) { return static_cast<int64_t>(v); }, value_);
}

bool NSNumber::boolValue() const {
  return doubleValue() != 0;
}

bool NSNumber::isEqualToNumber(const NSNumber& other) const {
  // Exact for integers up to 2^53 in magnitude, which a double holds without rounding.
  return doubleValue() == other.doubleValue();
}

std::string NSNumber::description() const {
  if (isBool()) return boolValue() ? "1" : "0";
  // std::to_string writes six decimals, so 0.5 becomes "0.500000".
  if (std::holds_alternative<double>(value_)) return std::to_string(doubleValue());
  // Printed from the unsigned value, because longLongValue() cannot represent the upper half of
  // its range.
  if (std::holds_alternative<uint64_t>(value_)) return std::to_string(std::get<uint64_t>(value_));
  return std::to_string(longLongValue());
}
