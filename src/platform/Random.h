#pragma once
// The random source: seedable and identical on every platform for the same seed, so a
// scenario with `seed 42` replays the same draws everywhere (std distributions differ
// between standard libraries, so the mapping to ranges is our own).

#include <cstdint>

namespace platform {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed'0f'b411ULL) { setSeed(seed); }
  void setSeed(uint64_t seed);

  // A uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int32_t range(int32_t minInclusive, int32_t maxExclusive);
  // A uniform float in [minInclusive, maxInclusive]; both ends can come out. Swapped bounds are
  // accepted as they are (the result still lies between them).
  float range(float minInclusive, float maxInclusive);
  // A uniform float in [0, 1].
  float value();

  uint32_t nextU32();

 private:
  uint64_t state_[2]{};
};

}  // namespace platform
