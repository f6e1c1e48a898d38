#include "app/AppClasses.h"

#include "app/KTAppDelegate.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/PlatformClasses.h"
#include "screens/KTNoAnimationSegue.h"
#include "screens/KTRecordingViewController.h"
#include "screens/KTViewController.h"

void registerAppClasses() {
  registerPlatformClasses();
  auto& registry = ClassRegistry::shared();
  for (ClassDescriptor* cls : {
           &KTAppDelegate::descriptor(),
           &KTViewController::descriptor(),
           &KTNoAnimationSegue::descriptor(),
           &KTRecordingViewController::descriptor(),
       }) {
    registry.add(*cls);
  }
}
