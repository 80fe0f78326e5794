#include "menu/ScoreRanks.h"

#include <cmath>

namespace pinrise {

int32_t inventedRank(int32_t score, int32_t lastScore) {
  const float span = float(kInventedRankSpan);
  const float r = span - float(score) / (float(lastScore - 1) / span);
  // nearbyint follows the default rounding mode, which rounds a half to the even neighbour.
  return int32_t(std::nearbyint(r)) + 101;
}

float autoScrollTarget(int32_t rank) {
  if (rank - 1 < 90) return 1.0f - float(rank - 1) / 100.0f;
  return -0.025f;
}

}  // namespace pinrise
