/*
 * Compares the current device's interface idiom with one constant per test, so at most one of the
 * two holds at a time.
 */
#include "support/KTDeviceDetector.h"

#include "platform/ui/UIDevice.h"

NS_DEFINE_CLASS(KTDeviceDetector, NSObject, {})

static_assert(sizeof(bool) == 1, "the idiom tests answer one-byte booleans");

bool KTDeviceDetector::isPhone() {
  return UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPhone;
}

bool KTDeviceDetector::isPad() {
  return UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad;
}
