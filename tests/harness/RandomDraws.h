// The numbers that random() gives after srandom(seed), in order; leaves the generator seeded the
// same way, so the code under test draws the same numbers next.
#pragma once

#include <cstdlib>
#include <vector>

inline std::vector<long> drawsAfterSeeding(unsigned seed, std::size_t count) {
  srandom(seed);
  std::vector<long> draws(count);
  for (auto& draw : draws) draw = random();
  srandom(seed);
  return draws;
}
