#include <gtest/gtest.h>

#include "platform/FrameStats.h"

using platform::FrameStats;
using namespace std::chrono_literals;

namespace {

// Only the frames begun in the last second count; the median and worst are of whole frames, the
// parts are means, and the frame loop's own share is what physics and layout left of it.
TEST(FrameStats, SumsUpTheLastSecondOfFrames) {
  FrameStats stats;
  const auto t0 = FrameStats::Clock::time_point{} + 100s;
  const double works[] = {0.030, 0.002, 0.004, 0.003, 0.010};  // the first is over a second old
  for (int i = 0; i < 5; ++i) {
    const auto start = t0 + std::chrono::milliseconds(i == 0 ? 0 : 1000 + 16 * i);
    stats.beginFrame(start);
    stats.add(&FrameStats::Sample::physics, works[i] / 4);
    stats.add(&FrameStats::Sample::layout, works[i] / 4);
    stats.endLogic(start + std::chrono::duration_cast<FrameStats::Clock::duration>(std::chrono::duration<double>(works[i] * 0.75)));
    stats.add(&FrameStats::Sample::drawing, works[i] / 4);
  }
  const auto s = stats.lastSecond(t0 + 1500ms);
  EXPECT_EQ(s.frames, 4);
  EXPECT_NEAR(s.median, 0.004, 1e-6);  // of 2, 3, 4 and 10 ms
  EXPECT_NEAR(s.worst, 0.010, 1e-6);
  EXPECT_NEAR(s.physics, 0.019 / 4 / 4, 1e-6);
  EXPECT_NEAR(s.logic, 0.019 / 4 / 4, 1e-6);
  std::string parts;
  EXPECT_EQ(FrameStats::describe(s, parts), "frame 4.00 ms median, 10.00 ms worst (4 frames)");
  EXPECT_EQ(parts, "logic 1.19  physics 1.19  layout 1.19  drawing 1.19 ms");
  EXPECT_EQ(stats.lastSecond(t0 + 10s).frames, 0);
}

}  // namespace
