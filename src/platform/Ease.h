#pragma once
// Easing curves: how a tween or an animated value moves from its start (0) to its end (1) over
// normalized time. Back curves overshoot (they go below 0 or above 1 on the way).

#include <optional>
#include <string_view>

namespace platform {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack, InOutBack, Flash };

// The curve at `t`; `t` outside 0..1 counts as 0 or 1, and the ends are exactly 0 and 1.
float evaluate(Ease ease, float t);

// "linear", "inQuad", "outBack", "flash", ... as content files write them; nullopt otherwise.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace platform
