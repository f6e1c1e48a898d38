/*
 * Checks that the idiom setting in the environment decides both the device's idiom and the size of
 * the main screen. Each case sets or removes the variable, makes the shared device forget its
 * idiom, and then reads both values. The last test sets the idiom directly instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

#include "platform/ui/UIDevice.h"
#include "platform/ui/UIScreen.h"

namespace {

struct IdiomSetting {
  const char* name;
  const char* value;  // null: not set
  int32_t idiom;
  CGSize screen;
};

void PrintTo(const IdiomSetting& c, std::ostream* out) {
  *out << c.name;
}

class UIDeviceSetting : public testing::TestWithParam<IdiomSetting> {
 protected:
  // The variable is removed before the reset, so the shared device does not carry this case's
  // idiom into the next test.
  void TearDown() override {
    unsetenv("SDLKIT_IDIOM");
    UIDevice::currentDevice()->resetIdiom();
  }
};

TEST_P(UIDeviceSetting, ChoosesTheIdiomAndTheScreen) {
  if (GetParam().value) {
    setenv("SDLKIT_IDIOM", GetParam().value, 1);
  } else {
    unsetenv("SDLKIT_IDIOM");
  }
  // Needed after changing the variable: the device may already have settled on an idiom from an
  // earlier setting.
  UIDevice::currentDevice()->resetIdiom();
  EXPECT_EQ(UIDevice::currentDevice()->userInterfaceIdiom(), GetParam().idiom);
  EXPECT_EQ(UIScreen::mainScreenBounds(), (CGRect{{0, 0}, GetParam().screen}));
}

// What each value means is the settings' own table; here, that the device and screen follow.
INSTANTIATE_TEST_SUITE_P(Values, UIDeviceSetting,
                         testing::Values(IdiomSetting{"Unset", nullptr, 0, {320, 568}},
                                         IdiomSetting{"Phone", "phone", 0, {320, 568}},
                                         IdiomSetting{"Pad", "PAD", 1, {768, 1024}},
                                         IdiomSetting{"Number", "2", 0, {320, 568}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UIDevice, TakesAnyIdiomThatATestSets) {
  auto device = UIDevice::currentDevice();
  // Values such as -1 and 7 come back unchanged, with no clamping or rejection.
  for (int32_t idiom : {0, 1, 2, -1, 7}) {
    device->setUserInterfaceIdiom(idiom);
    EXPECT_EQ(UIDevice::currentDevice()->userInterfaceIdiom(), idiom);
  }
}

}  // namespace
