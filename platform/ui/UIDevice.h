// The device the app runs on. The interface idiom is the phone's unless the platform setting
// SDLKIT_IDIOM says "pad"; tests may set any value.
#pragma once

#include <cstdint>

#include "platform/foundation/NSObject.h"

enum UIUserInterfaceIdiom : int32_t {
  UIUserInterfaceIdiomUnspecified = -1,
  UIUserInterfaceIdiomPhone = 0,
  UIUserInterfaceIdiomPad = 1,
};

class UIDevice : public NSObject {
  NS_DECLARE_CLASS(UIDevice)

 public:
  static Strong<UIDevice> currentDevice();

  int32_t userInterfaceIdiom() const { return idiom_; }
  void setUserInterfaceIdiom(int32_t idiom) { idiom_ = idiom; }
  // Reads SDLKIT_IDIOM again (test fixtures).
  void resetIdiom();

 private:
  int32_t idiom_ = UIUserInterfaceIdiomPhone;
};
