// Writes property lists built with libplist's API as XML or binary bytes, so that tests read
// both formats of the same content.
#pragma once

#include <plist/plist.h>

#include <memory>
#include <ostream>
#include <string>

class PlistEncoding {
 public:
  enum class Format { xml, binary };

  // Owns a libplist tree.
  using Node = std::unique_ptr<void, void (*)(plist_t)>;
  static Node own(plist_t node) { return Node(node, plist_free); }

  static std::string encode(plist_t root, Format format);
  static const char* name(Format format) { return format == Format::xml ? "xml" : "binary"; }
};

// Names the format in the output of parameterised tests.
inline void PrintTo(PlistEncoding::Format format, std::ostream* out) {
  *out << PlistEncoding::name(format);
}
