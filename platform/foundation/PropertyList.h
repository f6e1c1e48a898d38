// Reads XML and binary property lists (through libplist) into value objects: NSString,
// NSNumber (integers, reals, Booleans), NSDate, NSData, NSArray and NSDictionary.
#pragma once

#include <cstddef>
#include <string>

#include "platform/foundation/NSObject.h"

class PropertyList {
 public:
  // The top-level object, or null when the path names no plain file, the file is unreadable
  // or it holds no property list (lists nested deeper than 256 levels, or larger than 256 KiB,
  // count as none).
  static id readFile(const std::string& path);
  static id readMemory(const char* data, std::size_t length);
  // The same; when there is no list, `problem` (may be null) says why, as the end of a
  // sentence about the file ("is missing", "is not a property list").
  static id readFile(const std::string& path, std::string* problem);
  static id readMemory(const char* data, std::size_t length, std::string* problem);
};
