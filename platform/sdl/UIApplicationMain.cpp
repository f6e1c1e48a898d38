/*
 * Launches the application and runs the main run loop; a standard exception from either becomes a
 * message on stderr and exit status 1.
 */
#include "platform/ui/UIApplicationMain.h"

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/foundation/NSRunLoop.h"
#include "platform/sdl/SdlWindowHost.h"
#include "platform/ui/UIApplication.h"

int UIApplicationMain(int, char*[], const Strong<NSString>& principalClassName,
                      const Strong<NSString>& delegateClassName) {
  try {
    auto makeHost = []() -> std::shared_ptr<WindowHost> {
      auto host = SdlWindowHost::create(SdlWindowHost::Options::fromEnvironment());
      // Thrown from inside the callback so that a missing surface ends in the same handler below
      // as a missing display, with SDL's own reason in the message.
      if (!host) {
        throw std::runtime_error(std::string("cannot make a drawing surface: ") + SDL_GetError());
      }
      return host;
    };
    UIApplication::launch(principalClassName ? principalClassName->string() : "",
                          delegateClassName ? delegateClassName->string() : "", makeHost);
    NSRunLoop::mainRunLoop().run();
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "error: %s\n", error.what());
    return 1;
  }
}
