// Platform settings for every test process: draw off-screen and use no sound card, unless a
// test or the caller sets otherwise first.
#include <cstdlib>

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("SDLKIT_HEADLESS", "1", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
} const testEnvironment;
}  // namespace
