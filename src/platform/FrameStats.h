#pragma once
// Where the frames' time goes: the frame loop, the physics steps, the UI layout and the drawing
// each add what they spent, and the development overlay shows the last second of it.

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

namespace platform {

class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;

  // Seconds of work in one frame, by where they went; logic is the rest of the frame loop.
  struct Sample {
    Clock::time_point start;
    double logic = 0, physics = 0, layout = 0, drawing = 0;
    double total() const { return logic + physics + layout + drawing; }
  };
  struct Summary {
    int frames = 0;
    double median = 0, worst = 0;                     // whole frames
    double logic = 0, physics = 0, layout = 0, drawing = 0;  // means per frame
  };

  // Adds the time from its making to its end to one part of the current frame.
  class Timer {
   public:
    Timer(FrameStats& stats, double Sample::*part) : stats_(stats), part_(part), start_(Clock::now()) {}
    ~Timer() { stats_.add(part_, std::chrono::duration<double>(Clock::now() - start_).count()); }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

   private:
    FrameStats& stats_;
    double Sample::*part_;
    Clock::time_point start_;
  };

  void beginFrame(Clock::time_point now = Clock::now());
  // The frame loop's own time: everything since beginFrame that no part claimed.
  void endLogic(Clock::time_point now = Clock::now());
  void add(double Sample::*part, double seconds);
  // The frame begun last; all zero before the first.
  Sample last() const { return samples_.empty() ? Sample{} : samples_.back(); }
  // The frames begun in the second before `now`.
  Summary lastSecond(Clock::time_point now = Clock::now()) const;
  // The slowest of them, with its parts: where a hitch went.
  Sample slowestInLastSecond(Clock::time_point now = Clock::now()) const;
  // The overlay's two lines: "frame 1.9 ms median, 4.2 ms worst (60 frames)" and the parts.
  static std::string describe(const Summary& s, std::string& partsLine);

  bool overlayShown = false;

 private:
  std::deque<Sample> samples_;
  Clock::time_point frameStart_{};
  bool inFrame_ = false;
};

}  // namespace platform
