/*
 * Checks each easing curve from a table: its lookup by name, its values at a quarter and half of
 * the time, and its ends. Input outside 0 to 1 must give the value of the nearer end.
 */
#include <gtest/gtest.h>

#include "platform/Ease.h"

using platform::Ease;

namespace {

struct EaseCase {
  const char* name;
  Ease ease;
  float quarter, half;  // the in-out curves all pass 0.5 at half time; the quarter tells them apart
};

// For example outQuad at a quarter is 1 - 0.75 * 0.75 = 0.4375, and inCubic is 0.25 cubed,
// 0.015625. The back curves leave the range 0 to 1 on purpose, so results must not be clamped,
// only the time.
const EaseCase kEases[] = {
    {"linear", Ease::Linear, 0.25f, 0.5f},
    {"inQuad", Ease::InQuad, 0.0625f, 0.25f},
    {"outQuad", Ease::OutQuad, 0.4375f, 0.75f},
    {"inOutQuad", Ease::InOutQuad, 0.125f, 0.5f},
    {"inCubic", Ease::InCubic, 0.015625f, 0.125f},
    {"outCubic", Ease::OutCubic, 0.578125f, 0.875f},
    {"inOutCubic", Ease::InOutCubic, 0.0625f, 0.5f},
    {"inBack", Ease::InBack, -0.0641366f, -0.0876975f},
    {"outBack", Ease::OutBack, 0.8174097f, 1.0876975f},
    {"inOutBack", Ease::InOutBack, -0.0996818f, 0.5f},
    {"flash", Ease::Flash, 0.5f, 1.0f},
};

TEST(Ease, EachCurveByNameAtItsKeyPointsAndClampedOutside) {
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::easeFromName(c.name), c.ease);
    EXPECT_EQ(platform::evaluate(c.ease, 0), 0.0f);
    EXPECT_NEAR(platform::evaluate(c.ease, 0.25f), c.quarter, 1e-6);
    EXPECT_NEAR(platform::evaluate(c.ease, 0.5f), c.half, 1e-6);
    EXPECT_EQ(platform::evaluate(c.ease, 1), 1.0f);  // exactly: tweens end on their target
    EXPECT_EQ(platform::evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(platform::evaluate(c.ease, 3), 1.0f);
  }
  EXPECT_EQ(platform::evaluate(Ease::Flash, 0.75f), 1.0f);  // holds after arriving
  // Names are case-sensitive: "outBack" is in the table, "OutBack" is unknown.
  EXPECT_EQ(platform::easeFromName("OutBack"), std::nullopt);
  EXPECT_EQ(platform::easeFromName(""), std::nullopt);
}

}  // namespace
