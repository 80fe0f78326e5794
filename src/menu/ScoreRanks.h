#pragma once
// The scoreboard's arithmetic: the worldwide rank made up for a player below the last listed
// score, and where the board scrolls to show the player's row.

#include <cstdint>

namespace pinrise {

// The made-up ranks run from 101, just below the listed hundred, to this many players below them.
inline constexpr int32_t kInventedRankSpan = 1000100;

// The rank of a score below `lastScore`: 1000201 for 0, falling linearly to 101 for
// `lastScore` - 1. Worked in single precision and rounded half to even, so every device shows the
// same number for the same score.
int32_t inventedRank(int32_t score, int32_t lastScore);

// The scroll position (1 the top, 0 the bottom) that brings the row of `rank` into view: one
// hundredth of the list per row within the first 90, else a little past the bottom, from where the
// list springs back onto its last rows.
float autoScrollTarget(int32_t rank);

}  // namespace pinrise
