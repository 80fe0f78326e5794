#include "platform/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <memory>
#include <utility>

namespace platform {

#ifdef __EMSCRIPTEN__
namespace {

struct Loop {
  std::function<bool()> frame;
  std::function<void()> finished;
  int frames = 0;
};

// The page reads the count of frames shown (its first-frame time and frame rate come from it).
EM_JS(void, noteFrameShown, (int count), {
  Module['framesShown'] = count;
  if (count == 1 && Module['onFirstFrame']) Module['onFirstFrame']();
});

void step(void* arg) {
  Loop& loop = *static_cast<Loop*>(arg);
  if (!loop.frame()) {
    emscripten_cancel_main_loop();
    if (loop.finished) loop.finished();
    return;
  }
  noteFrameShown(++loop.frames);
}

}  // namespace

void runMainLoop(std::function<bool()> frame, std::function<void()> finished) {
  // Lives as long as the page: the browser keeps calling it.
  auto* loop = new Loop{std::move(frame), std::move(finished)};
  // 0 frames a second: at the display's refresh. Simulating an endless loop keeps the caller's
  // stack (and what lives on it) in place for the frames.
  emscripten_set_main_loop_arg(step, loop, 0, 1);
}

bool framesPacedByHost() { return true; }

// The page keeps one history entry of its own above the one it was opened at (web/index.html):
// going back two leaves it. With nothing before the page there is nowhere to go and it stays.
EM_JS(void, goBackPastPage, (), {
  Module['leaving'] = true;
  history.go(-2);
  setTimeout(function () { Module['leaving'] = false; }, 1000);
});

bool leaveByGoingBack() {
  goBackPastPage();
  return true;
}

#else

void runMainLoop(std::function<bool()> frame, std::function<void()> finished) {
  while (frame()) {
  }
  if (finished) finished();
}

bool framesPacedByHost() { return false; }

bool leaveByGoingBack() { return false; }

#endif

}  // namespace platform
