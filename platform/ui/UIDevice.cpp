/*
 * Keeps one device object for the process; its idiom is read on first use and again by
 * resetIdiom().
 */
#include "platform/ui/UIDevice.h"

#include "platform/ui/PlatformSettings.h"

NS_DEFINE_CLASS(UIDevice, NSObject, {})

Strong<UIDevice> UIDevice::currentDevice() {
  static Strong<UIDevice> device = [] {
    auto d = std::make_shared<UIDevice>();
    d->resetIdiom();
    return d;
  }();
  return device;
}

void UIDevice::resetIdiom() {
  idiom_ = PlatformSettings::idiom();
}
