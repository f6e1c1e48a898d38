// The platform's settings: what each value means, and that a value that is not understood says
// so on one line and takes the default.
#include "platform/ui/PlatformSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

namespace {

// One value of one environment variable and what it should give. A double carries the three kinds
// of setting so that they can share a single test body.
struct SettingCase {
  const char* name;
  const char* variable;
  const char* value;
  double expected;  // the scale (0: none), the switch (1 on, 0 off) or the idiom
  bool warns;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const SettingCase& c, std::ostream* out) {
  *out << c.name;
}

// Zero can stand for "no scale" because the accepted scales start at 1. A variable that is neither
// of the two named here is read as the idiom.
double read(const std::string& variable) {
  if (variable == "SDLKIT_SCALE") return PlatformSettings::scale().value_or(0);
  if (variable == "SDLKIT_HEADLESS") return PlatformSettings::headless() ? 1 : 0;
  return PlatformSettings::idiom();
}

// Puts the variable back as it was after each case, so that neither later tests nor a value set by
// whoever runs them is disturbed.
class PlatformSetting : public testing::TestWithParam<SettingCase> {
 protected:
  void TearDown() override {
    if (saved_) {
      setenv(GetParam().variable, saved_->c_str(), 1);
    } else {
      // A variable that was not set before is removed, not set to "", which would leave it present
      // but empty.
      unsetenv(GetParam().variable);
    }
  }
  void SetUp() override {
    // Copied into a string, because the pointer from getenv may no longer hold once setenv changes
    // the variable.
    if (const char* value = std::getenv(GetParam().variable)) saved_ = value;
  }

 private:
  std::optional<std::string> saved_;
};

TEST_P(PlatformSetting, MeansWhatItSaysOrSaysWhyNotAndTakesTheDefault) {
  const SettingCase& setting = GetParam();
  // Cases run one after another in a process change the same variable, so they pass only if the
  // setting is read afresh on each call and not remembered from the first.
  setenv(setting.variable, setting.value, 1);

  testing::internal::CaptureStderr();
  double value = read(setting.variable);
  std::string message = testing::internal::GetCapturedStderr();

  EXPECT_DOUBLE_EQ(value, setting.expected);
  if (setting.warns) {
    // Searching backwards from position 0 can match only at 0, so this tests that the message
    // starts with the warning and the variable's name.
    EXPECT_EQ(message.rfind(std::string("warning: ") + setting.variable + "=", 0), 0u) << message;
    // The first newline must be the last character. The "1\n\033[2J" case would break this if its
    // value were echoed raw.
    EXPECT_EQ(message.find('\n'), message.size() - 1) << "one line: " << message;
    // The 10000-digit value cannot be quoted whole and stay under this limit.
    EXPECT_LT(message.size(), 160u);
  } else {
    EXPECT_EQ(message, "");
  }
}

// Lives at namespace scope because its case keeps only the c_str() pointer, which must stay valid
// until the test has run.
const std::string kLongValue(10000, '7');

// The scale cases mark both ends of the range: 1 and 4.0 are taken, 0.5 and 4.01 are not. " 2",
// "2.", "2e0" and "inf" are forms strtod would accept, so a plain strtod call is not enough.
// Switch and idiom words ignore case but not a trailing space. An empty value takes the default
// silently, and "1" is refused as an idiom although pad reads back as 1.
INSTANTIATE_TEST_SUITE_P(
    Values, PlatformSetting,
    testing::Values(SettingCase{"ScaleEmpty", "SDLKIT_SCALE", "", 0, false},
                    SettingCase{"ScaleWhole", "SDLKIT_SCALE", "2", 2, false},
                    SettingCase{"ScaleDecimal", "SDLKIT_SCALE", "1.5", 1.5, false},
                    SettingCase{"ScaleLowest", "SDLKIT_SCALE", "1", 1, false},
                    SettingCase{"ScaleHighest", "SDLKIT_SCALE", "4.0", 4, false},
                    SettingCase{"ScaleTrailingJunk", "SDLKIT_SCALE", "2abc", 0, true},
                    SettingCase{"ScaleBelowOne", "SDLKIT_SCALE", "0.5", 0, true},
                    SettingCase{"ScaleAboveFour", "SDLKIT_SCALE", "4.01", 0, true},
                    SettingCase{"ScaleNegative", "SDLKIT_SCALE", "-2", 0, true},
                    SettingCase{"ScaleExponent", "SDLKIT_SCALE", "2e0", 0, true},
                    SettingCase{"ScaleSpace", "SDLKIT_SCALE", " 2", 0, true},
                    SettingCase{"ScaleBarePoint", "SDLKIT_SCALE", "2.", 0, true},
                    SettingCase{"ScaleInfinity", "SDLKIT_SCALE", "inf", 0, true},
                    SettingCase{"ScaleHuge", "SDLKIT_SCALE", kLongValue.c_str(), 0, true},
                    SettingCase{"HeadlessEmpty", "SDLKIT_HEADLESS", "", 0, false},
                    SettingCase{"HeadlessOne", "SDLKIT_HEADLESS", "1", 1, false},
                    SettingCase{"HeadlessZero", "SDLKIT_HEADLESS", "0", 0, false},
                    SettingCase{"HeadlessYes", "SDLKIT_HEADLESS", "yes", 1, false},
                    SettingCase{"HeadlessNo", "SDLKIT_HEADLESS", "no", 0, false},
                    SettingCase{"HeadlessTrueInCapitals", "SDLKIT_HEADLESS", "TRUE", 1, false},
                    SettingCase{"HeadlessFalse", "SDLKIT_HEADLESS", "false", 0, false},
                    SettingCase{"HeadlessOn", "SDLKIT_HEADLESS", "On", 1, false},
                    SettingCase{"HeadlessOff", "SDLKIT_HEADLESS", "off", 0, false},
                    SettingCase{"HeadlessTwo", "SDLKIT_HEADLESS", "2", 0, true},
                    SettingCase{"HeadlessWord", "SDLKIT_HEADLESS", "maybe", 0, true},
                    SettingCase{"HeadlessControlCharacters", "SDLKIT_HEADLESS", "1\n\033[2J", 0,
                                true},
                    SettingCase{"IdiomEmpty", "SDLKIT_IDIOM", "", 0, false},
                    SettingCase{"IdiomPhone", "SDLKIT_IDIOM", "phone", 0, false},
                    SettingCase{"IdiomPad", "SDLKIT_IDIOM", "pad", 1, false},
                    SettingCase{"IdiomPadInCapitals", "SDLKIT_IDIOM", "PAD", 1, false},
                    SettingCase{"IdiomPhoneMixedCase", "SDLKIT_IDIOM", "Phone", 0, false},
                    SettingCase{"IdiomNumber", "SDLKIT_IDIOM", "1", 0, true},
                    SettingCase{"IdiomOtherNumber", "SDLKIT_IDIOM", "2", 0, true},
                    SettingCase{"IdiomWord", "SDLKIT_IDIOM", "tablet", 0, true},
                    SettingCase{"IdiomTrailingSpace", "SDLKIT_IDIOM", "pad ", 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
