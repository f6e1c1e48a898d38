// The process's entry into the application framework: makes the application and its delegate
// (by class name), launches, and runs the main loop until the application quits. Answers the
// exit status. A broken interface description ends it with one message and status 1.
#pragma once

#include "platform/foundation/NSString.h"

int UIApplicationMain(int argc, char* argv[], const Strong<NSString>& principalClassName,
                      const Strong<NSString>& delegateClassName);
