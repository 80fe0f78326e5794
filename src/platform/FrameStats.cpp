/*
 * Keeps a bounded history of per-frame timings and summarises the last second. beginFrame() opens
 * a sample, add() fills its parts, and endLogic() gives the unclaimed time to logic, so physics
 * and layout must be added before it.
 */
#include "platform/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace platform {
namespace {

// Two seconds of frames at the highest refresh rates a display is likely to have.
constexpr std::size_t keptSamples = 480;

double milliseconds(double seconds) { return seconds * 1000.0; }

}  // namespace

// Dropping the oldest sample here keeps the history at keptSamples or fewer.
void FrameStats::beginFrame(Clock::time_point now) {
  samples_.push_back(Sample{now});
  if (samples_.size() > keptSamples) samples_.pop_front();
  frameStart_ = now;
  inFrame_ = true;
}

void FrameStats::endLogic(Clock::time_point now) {
  if (!inFrame_ || samples_.empty()) return;
  Sample& s = samples_.back();
  // A loop of 10 ms with 3 of physics and 2 of layout leaves 5 for logic. Drawing isn't
  // subtracted, so drawing time added inside this span would count twice.
  const double whole = std::chrono::duration<double>(now - frameStart_).count();
  // Physics and layout ran inside the frame loop; what is left is the components' own work.
  s.logic = std::max(0.0, whole - s.physics - s.layout);
  inFrame_ = false;
}

// Times accumulate, so several physics steps in one frame add up. Before the first frame they are
// dropped.
void FrameStats::add(double Sample::*part, double seconds) {
  if (samples_.empty()) return;
  samples_.back().*part += seconds;
}

FrameStats::Sample FrameStats::slowestInLastSecond(Clock::time_point now) const {
  Sample slowest;
  for (const Sample& s : samples_)
    if (now - s.start <= std::chrono::seconds(1) && s.total() > slowest.total()) slowest = s;
  return slowest;
}

FrameStats::Summary FrameStats::lastSecond(Clock::time_point now) const {
  Summary out;
  std::vector<double> totals;
  for (const Sample& s : samples_) {
    if (now - s.start > std::chrono::seconds(1)) continue;
    totals.push_back(s.total());
    out.logic += s.logic;
    out.physics += s.physics;
    out.layout += s.layout;
    out.drawing += s.drawing;
  }
  out.frames = static_cast<int>(totals.size());
  // Returning here avoids dividing by zero and reading an empty list.
  if (totals.empty()) return out;
  std::sort(totals.begin(), totals.end());
  // With an even count this is the upper of the middle two: 1, 2, 3, 9 gives 3.
  out.median = totals[totals.size() / 2];
  out.worst = totals.back();
  const double n = static_cast<double>(totals.size());
  out.logic /= n, out.physics /= n, out.layout /= n, out.drawing /= n;
  return out;
}

std::string FrameStats::describe(const Summary& s, std::string& partsLine) {
  char line[160];
  std::snprintf(line, sizeof line, "logic %.2f  physics %.2f  layout %.2f  drawing %.2f ms", milliseconds(s.logic),
                milliseconds(s.physics), milliseconds(s.layout), milliseconds(s.drawing));
  // Copied out before the same buffer is reused for the frame line, which is the return value.
  partsLine = line;
  std::snprintf(line, sizeof line, "frame %.2f ms median, %.2f ms worst (%d frames)", milliseconds(s.median),
                milliseconds(s.worst), s.frames);
  return line;
}

}  // namespace platform
