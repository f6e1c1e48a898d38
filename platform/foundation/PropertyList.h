// Reads XML and binary property lists (through libplist) into value objects: NSString,
// NSNumber (integers, reals, Booleans), NSDate, NSData, NSArray and NSDictionary.
#pragma once

#include <cstddef>
#include <string>

#include "platform/foundation/NSObject.h"

class PropertyList {
 public:
  // The top-level object, or null when the file is unreadable or no property list.
  static id readFile(const std::string& path);
  static id readMemory(const char* data, std::size_t length);
};
