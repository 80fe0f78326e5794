#pragma once
// The scenario runner: reads a script, one command a line, and drives the game with it: frames,
// input, the clock, preferences, expectations and dumps. The first failed expectation or unknown
// command stops it with a message naming the line, the command, what was expected and what was
// found.
//
// Script syntax (`pinrise --headless --script FILE`):
//
//   seed N                             reseed the random source
//   clock 2026-12-22T10:00:00+01:00    set the clock and its zone (a fixed offset; Z is UTC)
//   advance-clock 1d | 1h30m | 2.5s    move the clock on (d, h, m, s; fractions allowed)
//   culture TAG                        the culture numbers and dates are written and read in
//                                      (en-US, de, pt-BR), so a date text parses on every machine
//   set-pref int|float|string KEY VALUE   strings in double quotes
//   delete-pref KEY                    remove the key (nothing happens if it is not there)
//   scene NAME                         load a scene now
//   frames N | seconds S               run N frames, or ceil(S*60) frames, of 1/60 s each,
//                                      whatever the time scale (a paused match still gets them)
//   touch down ID X Y | touch move ID X Y | touch up ID
//   mouse down|up left|right|middle X Y | mouse move X Y
//   wheel DY                           wheel notches (up is positive) at the mouse position
//   key down|up NAME                   Right, Space, Escape, A, Alpha1, Keypad3, ...
//   tap PATH                           a finger presses and lifts on the centre of a UI element
//                                      (two frames); the hit test decides what it presses
//   expect-active PATH true|false      active in the hierarchy
//   expect-text PATH "TEXT" | expect-text PATH ~ "PART"
//   expect-near PATH PATH DISTANCE     the first element's centre at most DISTANCE reference units
//                                      from the second element's rectangle
//   expect-count PATH N                the object has N children, inactive ones included
//   expect-pref KEY ==|!=|<|<=|>|>= VALUE   compared in the key's stored type
//   expect-no-pref KEY
//   expect-log "LINE"                  some log line since the script started equals LINE
//   expect-scene NAME
//   dump-prefs | dump-tree PATH        to stdout
//   screenshot FILE                    PNG at 1080 x 1920; relative to the working directory
//   include FILE                       run FILE's lines here (relative to this script); a failure
//                                      names the included file and its line
//   autoplay on|off                    the game's own player plays the matches (as --autoplay, but
//                                      the script still answers every screen itself, and its taps
//                                      and keys do not hand the game back: only `autoplay off`)
//   frame-report                       to stdout, for every place the script has been (the scene,
//                                      and in the menu "MainMenu/SCREEN", the screen in front): the
//                                      frames run there and the worst and p99 wall-clock time of a
//                                      frame, game and drawing; timing is reported, never checked
//   quit                               stop here, successfully
//
// Coordinates are reference-canvas units read as off a 1080 x 1920 screenshot: origin at the TOP
// left, y DOWN (the canvas itself has y up; the runner flips them). Paths: `/Root/Child` by names
// from a scene root, `#Tag/Child` from the first object with the tag, `[N]` child N from 0, `..`
// the parent, `//Name` the first object of that name at any depth below (breadth first); inactive
// objects count. `#` at the start of a line, or standing alone after the
// words, starts a comment; quoted words may hold spaces, `#`, \" and \\.
//
// A failure is one line on `err`: `SCRIPT:LINE: COMMAND: expected X, found Y` (or `unknown
// command "foo"`, or `bad arguments: WHY`); run then gives 1.

#include <functional>
#include <iosfwd>
#include <string>

namespace platform {
class Engine;
class FakeClock;
class Renderer;
}  // namespace platform

namespace pinrise::app {

class ScenarioRunner {
 public:
  ScenarioRunner(platform::Engine& engine, platform::Renderer& renderer, platform::FakeClock& clock, std::ostream& out,
                 std::ostream& err);

  // Runs one frame of 1/60 s (window events, the frame loop, drawing); set by the caller. Until
  // then it is a bare `engine.frame(1/60)`.
  std::function<void()> onFrame;
  // Whether the player closed the window or the process was told to stop; until set, whether the
  // game asked to quit.
  std::function<bool()> stopped;

  // Runs the whole script; gives the exit code: 0 done (or `quit`), 1 a failed expectation or a
  // bad command.
  int run(std::istream& script, const std::string& scriptName);

 private:
  platform::Engine& engine_;
  platform::Renderer& renderer_;
  platform::FakeClock& clock_;
  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace pinrise::app
