#include "platform/ui/UIScreen.h"

#include "platform/ui/UIDevice.h"

namespace {
CGFloat screenScale = 1;
}  // namespace

CGFloat UIScreen::mainScreenScale() {
  return screenScale;
}

void UIScreen::setMainScreenScale(CGFloat scale) {
  screenScale = scale > 0 ? scale : 1;
}

CGRect UIScreen::mainScreenBounds() {
  // Every idiom but the phone's has the large screen.
  if (UIDevice::currentDevice()->userInterfaceIdiom() != UIUserInterfaceIdiomPhone) {
    return CGRectMake(0, 0, 768, 1024);
  }
  return CGRectMake(0, 0, 320, 568);
}
