#include "app/KTAppDelegate.h"

#include "platform/av/AVAudioSession.h"
#include "support/KTRandomSeed.h"

NS_DEFINE_CLASS(KTAppDelegate, UIResponder, {})

bool KTAppDelegate::applicationDidFinishLaunchingWithOptions(const Strong<UIApplication>&,
                                                             const Strong<NSDictionary>&) {
  AVAudioSession::sharedInstance()->setCategory(AVAudioSessionCategoryPlayback, nullptr);
  // Before the first pick, so that every launch draws its own phrases and steps.
  KTRandomSeed::seedFromSystemEntropy();
  return true;
}

void KTAppDelegate::applicationWillResignActive(const Strong<UIApplication>&) {}
void KTAppDelegate::applicationDidEnterBackground(const Strong<UIApplication>&) {}
void KTAppDelegate::applicationWillEnterForeground(const Strong<UIApplication>&) {}
void KTAppDelegate::applicationDidBecomeActive(const Strong<UIApplication>&) {}
void KTAppDelegate::applicationWillTerminate(const Strong<UIApplication>&) {}

void KTAppDelegate::setWindow(const Strong<UIWindow>& window) {
  // shared_ptr assignment takes the new value before it releases the old, so storing the
  // value already held keeps it.
  _window = window;
}
