// Seeds the process's random() sequence, so that each launch picks its own phrases and
// analysing steps. Stateless; never instantiated. Main thread only.
#pragma once

#include "platform/foundation/NSObject.h"

class KTRandomSeed : public NSObject {
  NS_DECLARE_CLASS(KTRandomSeed)

 public:
  // Seeds random() from the system's entropy; when the system has none to give, from the
  // clock and the process id, which still differ between launches.
  static void seedFromSystemEntropy();
};
