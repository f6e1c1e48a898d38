// Feeds arbitrary text to the interface-description decoder, and decodes the screens of every
// description that loads: a broken one must end in InterfaceDescriptionError, never a crash or
// a leak.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/ui/InterfaceDescriptionError.h"
#include "platform/ui/PlatformClasses.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIStoryboard.h"

namespace {

void decodeInitialScreen(UIStoryboard& storyboard) {
  auto initial = storyboard.instantiateInitialViewController();
  if (!initial) return;
  auto navigation = std::dynamic_pointer_cast<UINavigationController>(initial);
  auto screen = navigation ? navigation->topViewController() : initial;
  if (!screen) return;
  if (auto view = screen->view()) view->layoutIfNeeded();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  registerPlatformClasses();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  try {
    auto storyboard = UIStoryboard::storyboardWithText(
        "fuzz.storyboard", std::string(reinterpret_cast<const char*>(data), size));
    decodeInitialScreen(*storyboard);
  } catch (const InterfaceDescriptionError&) {
    // The clear message for a broken description: the expected way out.
  }
  return 0;
}
