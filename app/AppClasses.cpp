/*
 * Registers the platform layer's classes, then the app's own, with the one shared ClassRegistry.
 * It has to run before UIApplicationMain, which is given the delegate only as a class name.
 */
#include "app/AppClasses.h"

#include "app/KTAppDelegate.h"
#include "audio/KTAudioPlayer.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/PlatformClasses.h"
#include "promo/KTBannerAdView.h"
#include "promo/KTMoreAppsView.h"
#include "screens/KTNoAnimationSegue.h"
#include "screens/KTRecordingViewController.h"
#include "screens/KTViewController.h"
#include "support/KTDeviceDetector.h"
#include "support/KTParameterLookup.h"
#include "support/KTRandomSeed.h"

void registerAppClasses() {
  registerPlatformClasses();
  auto& registry = ClassRegistry::shared();
  // The list is kept by hand: this loop adds only what is named here, so a new app class needs its
  // own entry.
  for (ClassDescriptor* cls : {
           &KTAppDelegate::descriptor(),
           &KTViewController::descriptor(),
           &KTNoAnimationSegue::descriptor(),
           &KTRecordingViewController::descriptor(),
           &KTAudioPlayer::descriptor(),
           &KTDeviceDetector::descriptor(),
           &KTMoreAppsView::descriptor(),
           &KTBannerAdView::descriptor(),
           &KTParameterLookup::descriptor(),
           &KTRandomSeed::descriptor(),
       }) {
    registry.add(*cls);
  }
}
