/*
 * Copies at most 40 bytes between the quotes; a longer value gets its dots before the closing
 * quote.
 */
#include "platform/foundation/MessageText.h"

#include <cctype>

std::string MessageText::quoted(std::string_view value) {
  std::string out = "\"";
  for (char c : value.substr(0, kLongestQuotedValue)) {
    // The cast matters because isprint() is undefined for a negative char.
    out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  }
  if (value.size() > kLongestQuotedValue) out += "...";
  return out + "\"";
}
