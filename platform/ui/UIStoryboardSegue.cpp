/*
 * Records a segue's identifier and both of its screens; the segue holds the two controllers
 * strongly while it lives.
 */
#include "platform/ui/UIStoryboardSegue.h"

NS_DEFINE_CLASS(UIStoryboardSegue, NSObject, {})

Strong<UIStoryboardSegue> UIStoryboardSegue::initWithIdentifier(
    const std::string& identifier, const Strong<UIViewController>& source,
    const Strong<UIViewController>& destination) {
  identifier_ = identifier;
  source_ = source;
  destination_ = destination;
  return selfAs<UIStoryboardSegue>();
}
