#include "support/KTRandomSeed.h"

#include <sys/random.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

NS_DEFINE_CLASS(KTRandomSeed, NSObject, {})

namespace {

unsigned fallbackSeed() {
  auto ticks = std::chrono::steady_clock::now().time_since_epoch().count() ^
               std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<unsigned>(ticks) ^ (static_cast<unsigned>(getpid()) << 16);
}

}  // namespace

void KTRandomSeed::seedFromSystemEntropy() {
  unsigned seed = 0;
  // GRND_NONBLOCK: a launch never waits for the entropy pool; early in boot it takes the
  // fallback instead.
  if (getrandom(&seed, sizeof seed, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof seed)) {
    seed = fallbackSeed();
  }
  srandom(seed);
}
