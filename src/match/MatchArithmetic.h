#pragma once
// The match's number rules. Amounts are 32-bit ints whose sums wrap around as two's complement
// (done in unsigned arithmetic, where wrapping is defined); multipliers are 32-bit floats.

#include <cmath>
#include <cstdint>

namespace pinrise {

inline int32_t wrappingAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

inline int32_t wrappingMultiply(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// amount x multiplier in 32-bit floats, rounded to the nearest integer with exact halves going to
// the even neighbour (12.5 -> 12, 13.5 -> 14). A product beyond the int range saturates.
inline int32_t roundedProduct(int32_t amount, float multiplier) {
  const float product = static_cast<float>(amount) * multiplier;
  const float rounded = std::nearbyint(product);  // the default rounding mode rounds halves to even
  if (std::isnan(rounded)) return 0;
  if (rounded >= 2147483648.0f) return INT32_MAX;
  if (rounded < -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(rounded);
}

// Points of a bumper hit: 100 grown by a fifth per hit of the streak before it, cut to an integer.
inline int32_t bumperPoints(int32_t streak) {
  float points = 100.0f;
  for (int32_t i = 0; i < streak; ++i) points *= 1.2f;
  return static_cast<int32_t>(points);
}

}  // namespace pinrise
