// Parsing of the attribute values an interface description holds, shared by the check at load
// time and by decoding, so that what the check accepts decodes the same way.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/foundation/NSObject.h"
#include "platform/ui/CGGeometry.h"
#include "platform/ui/UIEdgeInsets.h"

class UIColor;

namespace StoryboardValues {

// A decimal number that a float holds: finite, within +-3.4e38.
std::optional<double> parseNumber(const std::string& text);
// Whole numbers within +-1e9.
std::optional<int> parseInt(const std::string& text);
// YES/NO, true/false, 1/0.
std::optional<bool> parseBool(const std::string& text);
// "x y width height", with no negative size.
std::optional<CGRect> parseRect(const std::string& text);
// "top left bottom right", none negative.
std::optional<UIEdgeInsets> parseInsets(const std::string& text);
// "clear", "#rrggbb", "#rrggbbaa" or "r g b a" with components from 0 to 1.
std::optional<Strong<UIColor>> parseColor(const std::string& text);

// What a view attribute holds.
enum class Kind {
  string,
  rect,
  insets,
  color,
  number,
  length,
  integer,
  count,
  boolean,
  alignment,
  lineBreak
};

// The attributes a view element may carry, and what each holds.
const std::map<std::string, Kind>& viewAttributeKinds();
bool valueFits(Kind kind, const std::string& value);
// For messages: "a number", "YES or NO"...
const char* kindName(Kind kind);

// A runtime attribute's value of the given type ("boolean", "number", "string", "color" or
// "nil"): whether it fits, and the object it stands for (null for nil).
bool runtimeValueFits(const std::string& type, const std::string& value);
id runtimeValue(const std::string& type, const std::string& value);

}  // namespace StoryboardValues
