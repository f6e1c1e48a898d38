/*
 * Hands the descriptor of each class listed below to the shared ClassRegistry, in one pass and in
 * list order. The list is kept by hand: a platform class that is to be found by name through this
 * function needs both its entry here and a header that declares it. Run it before anything looks
 * these classes up by name.
 */
#include "platform/ui/PlatformClasses.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/NSArray.h"
#include "platform/foundation/NSBundle.h"
#include "platform/foundation/NSData.h"
#include "platform/foundation/NSDate.h"
#include "platform/foundation/NSDictionary.h"
#include "platform/foundation/NSNumber.h"
#include "platform/foundation/NSString.h"
#include "platform/foundation/NSTimer.h"
#include "platform/foundation/NSURL.h"
#include "platform/ui/NSLayoutConstraint.h"
#include "platform/ui/StoryboardSegueTrigger.h"
#include "platform/ui/UIApplication.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIColor.h"
#include "platform/ui/UIDevice.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIImageView.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UINavigationController.h"
#include "platform/ui/UIStoryboard.h"
#include "platform/ui/UIStoryboardSegue.h"
#include "platform/ui/UIWindow.h"

void registerPlatformClasses() {
  auto& registry = ClassRegistry::shared();
  // The list holds pointers because an initializer list cannot hold references, and every entry
  // must have the same type, ClassDescriptor*. UIResponder, UIView, UIControl and UIViewController
  // have no include of their own above; their declarations arrive through the headers of other
  // classes, so dropping an include that seems unneeded can break this list. Naming a descriptor
  // here also makes this code depend on that class's definition at link time.
  for (ClassDescriptor* cls : {&NSObject::descriptor(),
                               &NSString::descriptor(),
                               &NSNumber::descriptor(),
                               &NSArray::descriptor(),
                               &NSDictionary::descriptor(),
                               &NSData::descriptor(),
                               &NSDate::descriptor(),
                               &NSBundle::descriptor(),
                               &NSURL::descriptor(),
                               &NSTimer::descriptor(),
                               &UIResponder::descriptor(),
                               &UIView::descriptor(),
                               &UILabel::descriptor(),
                               &UIControl::descriptor(),
                               &UIButton::descriptor(),
                               &UIImage::descriptor(),
                               &UIImageView::descriptor(),
                               &UIWindow::descriptor(),
                               &UIColor::descriptor(),
                               &UIFont::descriptor(),
                               &UIDevice::descriptor(),
                               &UIViewController::descriptor(),
                               &UINavigationController::descriptor(),
                               &UIStoryboard::descriptor(),
                               &UIStoryboardSegue::descriptor(),
                               &StoryboardSegueTrigger::descriptor(),
                               &NSLayoutConstraint::descriptor(),
                               &UIApplication::descriptor()}) {
    registry.add(*cls);
  }
}
