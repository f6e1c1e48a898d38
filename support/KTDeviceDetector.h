// Tells whether the device presents the phone or the pad interface. Asks the platform's device
// on every call and keeps nothing; never instantiated. Main thread only.
//
// The two tests are not each other's negation: on an idiom that is neither phone nor pad both
// answer NO.
#pragma once

#include "platform/foundation/NSObject.h"

class KTDeviceDetector : public NSObject {
  NS_DECLARE_CLASS(KTDeviceDetector)

 public:
  // YES exactly when the idiom is the phone's (0).
  static bool isPhone();
  // YES exactly when the idiom is the pad's (1).
  static bool isPad();
};
