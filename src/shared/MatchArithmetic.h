#pragma once
// The match's number rules. Amounts are 32-bit ints; multipliers are 32-bit floats.

#include <cmath>
#include <cstdint>
#include <limits>

namespace pinrise {

// Every sum of a balance, the score, a statistic or a match counter goes through here: a total
// that wrapped to the other end of the range would cost the player everything, so it stops at
// the end it reached instead.
inline int32_t saturatingAdd(int32_t a, int32_t b) {
  int32_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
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
