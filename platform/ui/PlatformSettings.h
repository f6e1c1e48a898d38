// The platform layer's settings, read from the environment: SDLKIT_SCALE (pixels per point, a
// number from 1 to 4), SDLKIT_HEADLESS (a switch: 1/0, yes/no, true/false, on/off),
// SDLKIT_IDIOM (phone or pad, in any case) and SDLKIT_REPORT_FIRST_PRESENT (a switch: print
// when the first frame is on screen, for launch measurements). A value that is not understood gets
// one line on stderr and the setting's default. Stateless; any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class PlatformSettings {
 public:
  // Nothing when unset or not understood: the display's own scale applies.
  static std::optional<float> scale();
  // Off when unset or not understood.
  static bool headless();
  // The phone when unset or not understood.
  static int32_t idiom();
  // Off when unset or not understood.
  static bool reportFirstPresent();

  // The parsers behind the settings: nothing for a value they do not understand.
  static std::optional<float> parseScale(std::string_view value);
  static std::optional<bool> parseSwitch(std::string_view value);
  static std::optional<int32_t> parseIdiom(std::string_view value);
};
