#pragma once
// Who runs the frames. A desktop program loops itself; in a browser the page calls one frame per
// display refresh and the program must never block, so the loop is handed over as one frame.

#include <functional>

namespace platform {

// Calls `frame` until it returns false, then `finished`. On the desktop this returns after
// `finished`; in the browser it returns at once and the page calls `frame` from then on (code
// after the call must not count on having run before the frames).
void runMainLoop(std::function<bool()> frame, std::function<void()> finished);

// Whether the frames are paced from outside (the browser's display refresh): the frame itself
// must then neither sleep nor wait for input.
bool framesPacedByHost();

// The phone's back key on the first screen leaves the game. A browser page never ends by
// itself (its last frame would stay frozen on screen), so there leaving is going back past the
// page in the browser's history, and the game plays on should the page stay. Returns whether it
// did so; false where the program ends by quitting instead.
bool leaveByGoingBack();

}  // namespace platform
