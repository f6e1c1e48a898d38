#include "platform/sdl/AlsaMessages.h"

#include <dlfcn.h>

namespace {

// ALSA's snd_lib_error_handler_t; the library is reached at run time, so the build needs no
// ALSA headers and a system without ALSA loses nothing.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler);

void ignore(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void AlsaMessages::silence() {
  static bool done = false;
  if (done) return;
  done = true;
  // Kept open: SDL's later use of the library must find the handler in place.
  void* library = dlopen("libasound.so.2", RTLD_LAZY);
  if (!library) return;
  auto setHandler = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(ignore);
}
