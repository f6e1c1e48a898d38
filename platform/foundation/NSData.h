// An immutable run of bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/foundation/NSObject.h"

// The bytes are set only at construction, so the reference from bytes() stays valid and its
// contents unchanged while the object lives.
class NSData : public NSObject {
  NS_DECLARE_CLASS(NSData)

 public:
  NSData() = default;
  explicit NSData(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::size_t length() const { return bytes_.size(); }

 private:
  std::vector<uint8_t> bytes_;
};
