/*
 * Finds the navigation stack through the source screen and pushes the destination there with
 * animation off.
 */
#include "screens/KTNoAnimationSegue.h"

#include "platform/ui/UINavigationController.h"

NS_DEFINE_CLASS(KTNoAnimationSegue, UIStoryboardSegue, {})

void KTNoAnimationSegue::perform() {
  auto source = sourceViewController();
  auto destination = destinationViewController();
  auto navigation = source ? source->navigationController() : nullptr;
  if (navigation) navigation->pushViewController(destination, false);
}
