// The segue to the listening screen: pushes the destination onto the source screen's
// navigation stack at once, with no transition. Owns nothing of its own; the platform makes and
// drops it, and the navigation controller owns the pushed screen.
#pragma once

#include "platform/ui/UIStoryboardSegue.h"

class KTNoAnimationSegue : public UIStoryboardSegue {
  NS_DECLARE_CLASS(KTNoAnimationSegue)

 public:
  // A source in no navigation stack shows nothing.
  void perform() override;
};
