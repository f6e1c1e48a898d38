// The promotion page's host: the setting `promotionHost` of the bundle's Info plist, taken only
// when it is a DNS host name or a dotted IPv4 address, so nothing in it can change the URL's
// meaning or pass for an option of the opener. Class operations only; main thread.
#pragma once

#include <string>
#include <string_view>

class KTPromotionHost {
 public:
  // The host; empty when the setting is missing or refused, which is said once per process on
  // stderr.
  static std::string value();

  // Labels of 1 to 63 letters, digits or hyphens, neither starting nor ending with a hyphen,
  // 253 characters in all at most; a name that ends in an all-digit label must be an address
  // (so every address passes too).
  static bool isHostName(std::string_view text);
  // Four numbers from 0 to 255 without leading zeros, joined by dots.
  static bool isIPv4Address(std::string_view text);
};
