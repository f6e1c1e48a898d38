/*
 * Splits a candidate at its dots and tests each piece, then hands the text on unchanged or not at
 * all. value() reads the setting afresh on each call and turns a missing, non-text or refused one
 * into an empty string.
 */
#include "promo/KTPromotionHost.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "platform/foundation/MessageText.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSString.h"

namespace {

constexpr const char* kPromotionHostKey = "promotionHost";
constexpr std::size_t kLongestName = 253;
constexpr std::size_t kLongestLabel = 63;

bool reportedOnce = false;

// Empty pieces are kept: "a..b" gives "a", "" and "b", so isLabel() can refuse the doubled dot.
// There is at least one piece even for empty text. The pieces point into the text, which must
// outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool allDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool isLabel(std::string_view label) {
  if (label.empty() || label.size() > kLongestLabel) return false;
  if (label.front() == '-' || label.back() == '-') return false;
  return std::all_of(label.begin(), label.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '-'; });
}

bool isAddressPart(std::string_view part) {
  // The limit of three digits also keeps the conversion below from overflowing.
  if (!allDigits(part) || part.size() > 3) return false;
  if (part.size() > 1 && part.front() == '0') return false;
  return std::stoi(std::string(part)) <= 255;
}

void reportOnce(const std::string& problem) {
  // One flag serves all the problems, so after the first warning a different one stays silent too.
  if (reportedOnce) return;
  reportedOnce = true;
  std::fprintf(stderr, "warning: %s; the promotion page is not opened\n", problem.c_str());
}

}  // namespace

bool KTPromotionHost::isIPv4Address(std::string_view text) {
  auto parts = split(text, '.');
  return parts.size() == 4 && std::all_of(parts.begin(), parts.end(), isAddressPart);
}

bool KTPromotionHost::isHostName(std::string_view text) {
  if (text.empty() || text.size() > kLongestName) return false;
  auto labels = split(text, '.');
  if (!std::all_of(labels.begin(), labels.end(), isLabel)) return false;
  // An all-digit last label reads as an address to a browser, so it must be a proper one.
  return !allDigits(labels.back()) || isIPv4Address(text);
}

std::string KTPromotionHost::value() {
  auto setting = NSBundle::mainBundle()->objectForInfoDictionaryKey(kPromotionHostKey);
  auto text = std::dynamic_pointer_cast<NSString>(setting);
  // The cast gives null for a missing setting as well, so absence is tested first to get the right
  // message.
  if (!setting) {
    reportOnce("the Info plist sets no promotionHost");
    return {};
  }
  if (!text) {
    reportOnce("promotionHost in the Info plist is not text");
    return {};
  }
  if (!isHostName(text->string())) {
    reportOnce("promotionHost " + MessageText::quoted(text->string()) +
               " in the Info plist is not a host name");
    return {};
  }
  return text->string();
}
