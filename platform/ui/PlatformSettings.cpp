/*
 * Reads each setting from the environment at the moment it is asked for and caches nothing.
 * settingValue() fetches the text, a parser accepts or refuses it, and reportRefused() warns about
 * a refusal before the default is used. The parsers neither read the environment nor print, so
 * they can be used on any text.
 */
#include "platform/ui/PlatformSettings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/foundation/MessageText.h"
#include "platform/ui/UIDevice.h"

namespace {

// Both bounds are themselves allowed. The warning in scale() spells them out, so change the two
// together.
constexpr float kMinimumScale = 1;
constexpr float kMaximumScale = 4;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Digits, optionally followed by a point and more digits: no sign, exponent or spaces.
bool isPlainDecimal(std::string_view text) {
  // Without a point, `whole` is the entire text and "0" stands in for the fraction. So "2" and
  // "2.5" pass, while "2." and ".5" fail on an empty part and "1.2.3" fails on the point left in
  // "2.3".
  auto point = text.find('.');
  auto whole = text.substr(0, point);
  auto fraction = point == std::string_view::npos ? std::string_view("0") : text.substr(point + 1);
  auto allDigits = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), isDigit);
  };
  return allDigits(whole) && allDigits(fraction);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // Sizes are compared first because std::equal reads as many characters from `b` as `a` has. The
  // casts matter too: tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool isAnyOf(std::string_view value, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return equalsIgnoringCase(value, word); });
}

// The setting's value; nothing when it is unset or empty.
std::optional<std::string_view> settingValue(const char* name) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  // A view into the environment's own storage, good only until the variable is changed.
  return std::string_view(value);
}

void reportRefused(const char* name, std::string_view value, const char* expected,
                   const char* fallback) {
  std::fprintf(stderr, "warning: %s=%s is not %s; %s\n", name, MessageText::quoted(value).c_str(),
               expected, fallback);
}

// A switch that is off when unset; a value not understood is reported with what happens then.
bool switchSetting(const char* name, const char* whenOff) {
  auto value = settingValue(name);
  if (!value) return false;
  auto on = PlatformSettings::parseSwitch(*value);
  if (!on) reportRefused(name, *value, "1/0, yes/no, true/false or on/off", whenOff);
  return on.value_or(false);
}

}  // namespace

std::optional<float> PlatformSettings::parseScale(std::string_view value) {
  if (!isPlainDecimal(value)) return std::nullopt;
  float scale = 0;
  // from_chars ignores the locale, so the point is the decimal mark everywhere.
  auto [end, error] =
      std::from_chars(value.data(), value.data() + value.size(), scale, std::chars_format::fixed);
  // Catches what the digit check lets through, such as a number too large for a float.
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  if (scale < kMinimumScale || scale > kMaximumScale) return std::nullopt;
  return scale;
}

std::optional<bool> PlatformSettings::parseSwitch(std::string_view value) {
  if (isAnyOf(value, {"1", "yes", "true", "on"})) return true;
  if (isAnyOf(value, {"0", "no", "false", "off"})) return false;
  return std::nullopt;
}

std::optional<int32_t> PlatformSettings::parseIdiom(std::string_view value) {
  if (equalsIgnoringCase(value, "phone")) return UIUserInterfaceIdiomPhone;
  if (equalsIgnoringCase(value, "pad")) return UIUserInterfaceIdiomPad;
  return std::nullopt;
}

std::optional<float> PlatformSettings::scale() {
  auto value = settingValue("SDLKIT_SCALE");
  if (!value) return std::nullopt;
  auto scale = parseScale(*value);
  if (!scale) {
    reportRefused("SDLKIT_SCALE", *value, "a number from 1 to 4", "the display's scale is used");
  }
  // Still empty after a refusal, so the caller sees the same as for an unset variable.
  return scale;
}

bool PlatformSettings::headless() {
  return switchSetting("SDLKIT_HEADLESS", "a window is used");
}

bool PlatformSettings::reportFirstPresent() {
  return switchSetting("SDLKIT_REPORT_FIRST_PRESENT", "nothing is reported");
}

int32_t PlatformSettings::idiom() {
  auto value = settingValue("SDLKIT_IDIOM");
  // Unset gives the phone silently; only a value that was refused is reported.
  if (!value) return UIUserInterfaceIdiomPhone;
  auto idiom = parseIdiom(*value);
  if (!idiom) reportRefused("SDLKIT_IDIOM", *value, "phone or pad", "the phone is used");
  return idiom.value_or(UIUserInterfaceIdiomPhone);
}
