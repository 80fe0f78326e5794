/*
 * Produces repeatable pseudo-random numbers: setSeed spreads one seed over two state words, and
 * nextU32 steps that state and returns the upper half of a 64-bit result. Both ranges and value
 * draw from this one sequence, so adding or removing a draw shifts the results after it.
 */
#include "platform/Random.h"

namespace platform {
namespace {

uint64_t splitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::setSeed(uint64_t seed) {
  // splitMix64 advances `seed` by reference, so the two words differ.
  state_[0] = splitMix64(seed);
  state_[1] = splitMix64(seed);
}

// xoroshiro128++: small state, fast, good statistical quality.
uint32_t Random::nextU32() {
  const uint64_t s0 = state_[0];
  uint64_t s1 = state_[1];
  const uint64_t result = rotl(s0 + s1, 17) + s0;
  s1 ^= s0;
  state_[0] = rotl(s0, 49) ^ s1 ^ (s1 << 21);
  state_[1] = rotl(s1, 28);
  return static_cast<uint32_t>(result >> 32);
}

int32_t Random::range(int32_t minInclusive, int32_t maxExclusive) {
  // An empty or reversed range draws nothing and leaves the sequence where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-and-reject keeps every value equally likely.
  uint64_t m = uint64_t{nextU32()} * span;
  auto low = static_cast<uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span: for a span of 10 it is 6, so low values 0 to 5 are drawn again. It is
    // below span, so the outer test can skip the division.
    const uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = uint64_t{nextU32()} * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(m >> 32));
}

float Random::value() {
  // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(nextU32() >> 8) / 16777215.0f;
}

float Random::range(float minInclusive, float maxInclusive) {
  const float t = value();
  // Returns the upper bound itself, which the sum below could miss through rounding.
  if (t >= 1.0f) return maxInclusive;
  return minInclusive + (maxInclusive - minInclusive) * t;
}

}  // namespace platform
