/*
 * Turns attribute text into typed values and answers whether a text suits a given kind. The
 * composite forms rest on the simple ones: insets and four-number colours go through parseRect,
 * which goes through parseNumber for each part, so a stricter rule in parseNumber tightens them
 * all. Failure is an empty optional, never an exception from the parsers' own checks. The fit
 * tests call the same parsers as decoding does, and runtimeValue depends on its text having passed
 * runtimeValueFits first.
 */
#include "platform/ui/StoryboardValues.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <set>
#include <sstream>
#include <vector>

#include "platform/foundation/NSNumber.h"
#include "platform/foundation/NSString.h"
#include "platform/ui/UIColor.h"

namespace StoryboardValues {

std::optional<double> parseNumber(const std::string& text) {
  // Without this test an empty text would pass as 0: strtod reads nothing, and the end pointer
  // already stands on the terminator.
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  // Every number becomes a float: NaN, infinities and what a float cannot hold are refused.
  if (*end != '\0' || !std::isfinite(value) || std::fabs(value) > FLT_MAX) return std::nullopt;
  return value;
}

std::optional<int> parseInt(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  // On overflow strtol returns the limit of long, which lies outside the range tested below, so
  // errno need not be read. "12px" and "3.5" are refused because reading stops before the
  // terminator.
  long value = std::strtol(text.c_str(), &end, 10);
  if (*end != '\0' || value < -1000000000L || value > 1000000000L) return std::nullopt;
  return static_cast<int>(value);
}

// Case matters: "yes" and "True" give an empty optional.
std::optional<bool> parseBool(const std::string& text) {
  if (text == "YES" || text == "true" || text == "1") return true;
  if (text == "NO" || text == "false" || text == "0") return false;
  return std::nullopt;
}

std::optional<CGRect> parseRect(const std::string& text) {
  std::istringstream in(text);
  std::vector<float> parts;
  std::string token;
  // Parts are separated by any run of white space, and one bad part refuses the whole text. The
  // cast to float cannot overflow, since parseNumber has already bounded the value.
  while (in >> token) {
    auto value = parseNumber(token);
    if (!value) return std::nullopt;
    parts.push_back(static_cast<float>(*value));
  }
  // The count is tested first, so the indexing that follows stays in range. A width or height of 0
  // is accepted.
  if (parts.size() != 4 || parts[2] < 0 || parts[3] < 0) return std::nullopt;
  return CGRectMake(parts[0], parts[1], parts[2], parts[3]);
}

std::optional<UIEdgeInsets> parseInsets(const std::string& text) {
  auto four = parseRect(text);  // four numbers, the last two not negative
  if (!four || four->x() < 0 || four->y() < 0) return std::nullopt;
  // The rectangle is only a carrier here: "1 2 3 4" arrives as x 1, y 2, width 3, height 4 and
  // leaves as top 1, left 2, bottom 3, right 4.
  return UIEdgeInsets{four->x(), four->y(), four->width(), four->height()};
}

std::optional<Strong<UIColor>> parseColor(const std::string& text) {
  if (text == "clear") return UIColor::clearColor();
  // A '#' text of another length, such as "#fff", falls through to the four-number form and is
  // refused there, because '#' starts no number.
  if (!text.empty() && text[0] == '#' && (text.size() == 7 || text.size() == 9)) {
    unsigned values[4] = {0, 0, 0, 255};
    // Reads two digits at a time from offsets 1, 3, 5 and, in the long form, 7. "#336699" gives
    // 51, 102 and 153, hence 0.2, 0.4 and 0.6; there is no fourth pair, so alpha keeps its initial
    // 255, fully opaque.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
      std::string pair = text.substr(1 + i * 2, 2);
      char* end = nullptr;
      values[i] = static_cast<unsigned>(std::strtoul(pair.c_str(), &end, 16));
      if (*end != '\0') return std::nullopt;
    }
    return UIColor::colorWithRed(values[0] / 255.f, values[1] / 255.f, values[2] / 255.f,
                                 values[3] / 255.f);
  }
  auto rect = parseRect(text);  // "r g b a", components 0..1
  if (!rect) return std::nullopt;
  float c[4] = {rect->x(), rect->y(), rect->width(), rect->height()};
  for (float v : c) {
    if (v < 0 || v > 1) return std::nullopt;
  }
  return UIColor::colorWithRed(c[0], c[1], c[2], c[3]);
}

// The kinds differ in more than type: length and count are number and integer with negatives
// refused. A tag of -1 therefore fits, while a numberOfLines of -1 does not. The map is built on
// the first call and shared by later ones.
const std::map<std::string, Kind>& viewAttributeKinds() {
  static const std::map<std::string, Kind> kinds{{"id", Kind::string},
                                                 {"customClass", Kind::string},
                                                 {"frame", Kind::rect},
                                                 {"backgroundColor", Kind::color},
                                                 {"cornerRadius", Kind::length},
                                                 {"hidden", Kind::boolean},
                                                 {"userInteractionEnabled", Kind::boolean},
                                                 {"alpha", Kind::number},
                                                 {"tag", Kind::integer},
                                                 {"text", Kind::string},
                                                 {"textColor", Kind::color},
                                                 {"textAlignment", Kind::alignment},
                                                 {"numberOfLines", Kind::count},
                                                 {"lineBreakMode", Kind::lineBreak},
                                                 {"title", Kind::string},
                                                 {"titleColor", Kind::color},
                                                 {"titleEdgeInsets", Kind::insets},
                                                 {"image", Kind::string},
                                                 {"capInsets", Kind::insets},
                                                 {"backgroundImage", Kind::string}};
  return kinds;
}

bool valueFits(Kind kind, const std::string& value) {
  static const std::set<std::string> alignments{"left", "center", "right", "natural"};
  static const std::set<std::string> lineBreaks{
      "tailTruncation", "wordWrap", "charWrap", "clip", "headTruncation", "middleTruncation"};
  switch (kind) {
    case Kind::string:
      return true;
    case Kind::rect:
      return parseRect(value).has_value();
    case Kind::insets:
      return parseInsets(value).has_value();
    case Kind::color:
      return parseColor(value).has_value();
    case Kind::number:
      return parseNumber(value).has_value();
    case Kind::length:
      // The fallback of -1 makes unreadable text fail the same test as a negative number.
      return parseNumber(value).value_or(-1) >= 0;
    case Kind::integer:
      return parseInt(value).has_value();
    case Kind::count:
      return parseInt(value).value_or(-1) >= 0;
    case Kind::boolean:
      return parseBool(value).has_value();
    case Kind::alignment:
      return alignments.count(value) > 0;
    case Kind::lineBreak:
      return lineBreaks.count(value) > 0;
  }
  // Reached only by a value outside the enumerators. The switch has no default, so a compiler that
  // checks switches can point out a new kind left unhandled here.
  return false;
}

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::rect:
      return "a rectangle \"x y width height\"";
    case Kind::insets:
      return "insets \"top left bottom right\", none negative";
    case Kind::color:
      return "a colour (\"#rrggbb\", \"#rrggbbaa\", \"r g b a\" or \"clear\")";
    case Kind::number:
      return "a number";
    case Kind::length:
      return "a number, 0 or more";
    case Kind::integer:
      return "a whole number";
    case Kind::count:
      return "a whole number, 0 or more";
    case Kind::boolean:
      return "YES or NO";
    case Kind::alignment:
      return "left, center, right or natural";
    case Kind::lineBreak:
      return "a line break mode";
    case Kind::string:
      break;
  }
  return "text";
}

// The optionals are tested for holding a value, not for the value held: parseBool("NO") holds
// false and still fits. For "string" and "nil" any text fits, and an unknown type never does.
bool runtimeValueFits(const std::string& type, const std::string& value) {
  return (type == "boolean" && parseBool(value)) || (type == "number" && parseNumber(value)) ||
         type == "string" || (type == "color" && parseColor(value)) || type == "nil";
}

// The optionals are dereferenced without a test, so text of type boolean, number or color must
// already have passed runtimeValueFits. Types not listed give null, as nil does.
id runtimeValue(const std::string& type, const std::string& value) {
  if (type == "boolean") return NSNumber::numberWithBool(*parseBool(value));
  if (type == "number") return NSNumber::numberWithDouble(*parseNumber(value));
  if (type == "string") return NSString::stringWithString(value);
  if (type == "color") return *parseColor(value);
  return nullptr;
}

}  // namespace StoryboardValues
