#include "app/AppClasses.h"

#include "app/KTAppDelegate.h"
#include "audio/KTAudioPlayer.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/PlatformClasses.h"
#include "screens/KTViewController.h"

void registerAppClasses() {
  registerPlatformClasses();
  auto& registry = ClassRegistry::shared();
  for (ClassDescriptor* cls : {&KTAppDelegate::descriptor(), &KTViewController::descriptor(),
                               &KTAudioPlayer::descriptor()}) {
    registry.add(*cls);
  }
}
