#include "app/AppClasses.h"
#include "app/KTAppDelegate.h"
#include "platform/foundation/NSAutoreleasePool.h"
#include "platform/ui/UIApplicationMain.h"

int main(int argc, char* argv[]) {
  // The runtime learns the app's classes before anything is made from a class name.
  registerAppClasses();
  int status = 0;
  {
    NSAutoreleasePool pool;
    Strong<NSString> delegateClassName = NSStringFromClass(KTAppDelegate::class_());
    status = UIApplicationMain(argc, argv, nullptr, delegateClassName);
  }
  return status;
}
