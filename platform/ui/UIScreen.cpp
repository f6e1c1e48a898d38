#include "platform/ui/UIScreen.h"

#include "platform/ui/UIDevice.h"

CGRect UIScreen::mainScreenBounds() {
  if (UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad) {
    return CGRectMake(0, 0, 768, 1024);
  }
  return CGRectMake(0, 0, 320, 568);
}
