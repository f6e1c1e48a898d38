#include "platform/ui/UIDevice.h"

#include <cstdlib>
#include <string>

NS_DEFINE_CLASS(UIDevice, NSObject, {})

namespace {
int32_t idiomFromSetting() {
  const char* setting = std::getenv("SDLKIT_IDIOM");
  if (!setting || !*setting) return UIUserInterfaceIdiomPhone;
  std::string value = setting;
  if (value == "phone") return UIUserInterfaceIdiomPhone;
  if (value == "pad") return UIUserInterfaceIdiomPad;
  char* end = nullptr;
  long number = std::strtol(setting, &end, 10);
  return (end && *end == '\0') ? static_cast<int32_t>(number) : UIUserInterfaceIdiomPhone;
}
}  // namespace

Strong<UIDevice> UIDevice::currentDevice() {
  static Strong<UIDevice> device = [] {
    auto d = std::make_shared<UIDevice>();
    d->resetIdiom();
    return d;
  }();
  return device;
}

void UIDevice::resetIdiom() {
  idiom_ = idiomFromSetting();
}
