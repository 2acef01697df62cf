#pragma once
// The pseudo-random numbers the about dialog draws from: reproducible from
// a seed, so that a script or a test can repeat an opening.

#include <cstdint>
#include <memory>
#include <random>

namespace vektext {

class PseudoRandom {
 public:
  // Starts, or starts again, the sequence of seed `n`.
  explicit PseudoRandom(std::int32_t initial = 0) { seed(initial); }
  void seed(std::int32_t n) { engine_.seed(static_cast<std::uint32_t>(n)); }
  // 0 <= r < 1, a multiple of 2^-24, so that every value is exact as a float.
  float next() { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

 private:
  std::mt19937 engine_;  // fixed by the standard: the same numbers everywhere
};

// The generator that every control of the process shares, on whatever
// toolkit, unless its host gives it its own; seeded 0 at the start.
std::shared_ptr<PseudoRandom> processRandom();

}  // namespace vektext
