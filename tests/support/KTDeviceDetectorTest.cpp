/*
 * Sets the idiom on the shared UIDevice and checks what the phone and pad questions answer for it.
 * The setting outlives a test, so each one has to reset it: the fixture does so in TearDown, the
 * plain test in its last line.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

#include "platform/ui/UIDevice.h"
#include "support/KTDeviceDetector.h"

namespace {

struct IdiomAnswers {
  int32_t idiom;
  uint8_t isPhone;
  uint8_t isPad;
};

// GoogleTest finds this by argument type and uses it in failure messages; without it the struct
// would print as raw bytes.
void PrintTo(const IdiomAnswers& c, std::ostream* out) {
  *out << "idiom " << c.idiom;
}

class KTDeviceDetectorIdiom : public testing::TestWithParam<IdiomAnswers> {
 protected:
  void TearDown() override { UIDevice::currentDevice()->resetIdiom(); }
};

// The byte itself, so that an answer other than exactly 1 or 0 shows.
uint8_t byteOf(bool answer) {
  // memcpy reads the stored byte as it is, where a conversion to an integer could hide an odd
  // value; the assertion keeps the one-byte copy valid.
  static_assert(sizeof answer == 1);
  uint8_t byte;
  std::memcpy(&byte, &answer, 1);
  return byte;
}

TEST_P(KTDeviceDetectorIdiom, AnswersOneForItsOwnIdiomAndZeroOtherwise) {
  UIDevice::currentDevice()->setUserInterfaceIdiom(GetParam().idiom);
  EXPECT_EQ(byteOf(KTDeviceDetector::isPhone()), GetParam().isPhone);
  EXPECT_EQ(byteOf(KTDeviceDetector::isPad()), GetParam().isPad);
}

// Neither answer is the other's negation: a third idiom, or an unknown one, is neither.
INSTANTIATE_TEST_SUITE_P(Idioms, KTDeviceDetectorIdiom,
                         testing::Values(IdiomAnswers{0, 1, 0}, IdiomAnswers{1, 0, 1},
                                         IdiomAnswers{2, 0, 0}, IdiomAnswers{-1, 0, 0}),
                         [](const auto& info) {
                           // GoogleTest allows no minus sign in a test name, so -1 becomes
                           // "IdiomMinus1".
                           int32_t idiom = info.param.idiom;
                           return idiom < 0 ? "IdiomMinus" + std::to_string(-idiom)
                                            : "Idiom" + std::to_string(idiom);
                         });

TEST(KTDeviceDetector, AsksTheDeviceAgainOnEveryCall) {
  auto device = UIDevice::currentDevice();
  device->setUserInterfaceIdiom(1);
  EXPECT_TRUE(KTDeviceDetector::isPad());
  device->setUserInterfaceIdiom(0);
  EXPECT_FALSE(KTDeviceDetector::isPad());
  EXPECT_TRUE(KTDeviceDetector::isPhone());
  device->resetIdiom();
}

}  // namespace
