/*
 * Lets libplist allocate the encoded bytes, copies them into a string and frees them with the
 * function that matches the format; without bytes the result is empty.
 */
#include "tests/harness/PlistEncoding.h"

std::string PlistEncoding::encode(plist_t root, Format format) {
  char* bytes = nullptr;
  uint32_t length = 0;
  if (format == Format::xml) {
    plist_to_xml(root, &bytes, &length);
  } else {
    plist_to_bin(root, &bytes, &length);
  }
  std::string encoded(bytes ? bytes : "", bytes ? length : 0);
  if (format == Format::xml) {
    plist_to_xml_free(bytes);
  } else {
    plist_to_bin_free(bytes);
  }
  return encoded;
}
