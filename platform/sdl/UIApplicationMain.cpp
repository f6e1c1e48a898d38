#include "platform/ui/UIApplicationMain.h"

#include <cstdio>
#include <exception>

#include "platform/foundation/NSRunLoop.h"
#include "platform/sdl/SdlWindowHost.h"
#include "platform/ui/UIApplication.h"

int UIApplicationMain(int, char*[], const Strong<NSString>& principalClassName,
                      const Strong<NSString>& delegateClassName) {
  try {
    auto host = SdlWindowHost::create(SdlWindowHost::Options::fromEnvironment());
    if (!host) {
      std::fprintf(stderr, "error: cannot make a drawing surface: %s\n", SDL_GetError());
      return 1;
    }
    UIApplication::launch(principalClassName ? principalClassName->string() : "",
                          delegateClassName ? delegateClassName->string() : "", host);
    NSRunLoop::mainRunLoop().run();
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    return 1;
  }
}
