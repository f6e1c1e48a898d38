#include "platform/ui/UIScreen.h"

#include "platform/ui/UIDevice.h"

CGRect UIScreen::mainScreenBounds() {
  // Every idiom but the phone's has the large screen.
  if (UIDevice::currentDevice()->userInterfaceIdiom() != UIUserInterfaceIdiomPhone) {
    return CGRectMake(0, 0, 768, 1024);
  }
  return CGRectMake(0, 0, 320, 568);
}
