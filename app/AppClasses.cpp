#include "app/AppClasses.h"

#include "app/KTAppDelegate.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/PlatformClasses.h"
#include "promo/KTMoreAppsView.h"
#include "screens/KTViewController.h"
#include "support/KTDeviceDetector.h"

void registerAppClasses() {
  registerPlatformClasses();
  auto& registry = ClassRegistry::shared();
  for (ClassDescriptor* cls : {&KTAppDelegate::descriptor(), &KTViewController::descriptor(),
                               &KTDeviceDetector::descriptor(), &KTMoreAppsView::descriptor()}) {
    registry.add(*cls);
  }
}
