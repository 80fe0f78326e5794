/*
 * Runs a script against the engine one line at a time. `runLines` splits a line into words,
 * handles `include` by calling itself on the other file, and gives the other commands to
 * `Session::execute`, which picks a branch by the first word. A command that does not hold throws
 * `Failure`; `runLines` catches it, prints it with script name and line number, and ends the run.
 * One `Session` serves the main script and its includes, so held fingers, frame timings and the
 * automatic player carry across files. Commands that let time pass go through `runFrames`, which
 * also notices when the game has been stopped.
 */
#include "app/ScenarioRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <set>
#include <vector>

#include "app/ScenarioFrameReport.h"
#include "app/ScenarioDump.h"
#include "app/ScenarioPath.h"
#include "app/ScenarioScript.h"
#include "match/AutoPlayer.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/CultureFormat.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/ScrollRect.h"
#include "platform/SpriteRenderer.h"
#include "platform/Transform.h"

namespace pinrise::app {
namespace {

// The step of the default `onFrame`. The `seconds` command turns time into frames with its own
// factor of 60, so the two must change together.
constexpr float frameSeconds = 1.0f / 60.0f;

// A command that did not hold; `message` follows "SCRIPT:LINE: COMMAND: ".
struct Failure {
  // Not derived from `std::exception`: only the handler in `runLines` takes it, and exceptions of
  // other types pass through that handler uncaught.
  std::string message;
};
// These three helpers never return, and callers rely on it: they use a pointer or an optional
// right after the check, without an else branch.
[[noreturn]] void fail(std::string message) { throw Failure{std::move(message)}; }
[[noreturn]] void badArguments(const std::string& reason) { fail("bad arguments: " + reason); }
[[noreturn]] void expected(const std::string& wanted, const std::string& found) {
  fail("expected " + wanted + ", found " + found);
}

std::string typeWithArticle(platform::PreferenceStore::Type type) {
  switch (type) {
    case platform::PreferenceStore::Type::Int: return "an int";
    case platform::PreferenceStore::Type::Float: return "a float";
    case platform::PreferenceStore::Type::String: return "a string";
  }
  // Reached only by a value outside the enumerators; it gives the function a result on every path.
  return "?";
}

// The words after the command, with the readers every command shares.
class Args {
 public:
  // Keeps a reference to `words`, so the split line must outlive this object. `runLines` holds the
  // line for as long as `execute` runs.
  Args(const std::vector<ScriptWord>& words, std::string usage) : words_(words), usage_(std::move(usage)) {}

  // The command itself is not counted, so `words` must hold at least that one word, or the
  // subtraction would wrap round.
  std::size_t size() const { return words_.size() - 1; }
  // Index 0 is the first word after the command: in `key down A`, 0 is `down` and 1 is `A`. A
  // missing word makes `at` throw `std::out_of_range`, which is not a `Failure`, so commands check
  // the count before they read.
  const ScriptWord& operator[](std::size_t i) const { return words_.at(i + 1); }
  const std::string& text(std::size_t i) const { return (*this)[i].text; }

  const std::string& usage() const { return usage_; }
  void expectCount(std::size_t n) const {
    if (size() != n) badArguments("usage: " + usage_);
  }
  // The word as the script wrote it, for messages.
  std::string written(std::size_t i) const { return (*this)[i].quoted ? inQuotes(text(i)) : text(i); }

  std::string quotedText(std::size_t i, const char* what) const {
    if (!(*this)[i].quoted) badArguments(std::string(what) + " goes in double quotes");
    return text(i);
  }
  // Both bounds are allowed values. Text that does not parse and a number out of range give the
  // same message, which names the range and the word as written. Callers narrow the result with a
  // plain cast, so the bounds they pass must fit the target type.
  int64_t integer(std::size_t i, const char* what, int64_t min, int64_t max) const {
    const auto n = parseInteger(text(i));
    if (!n || *n < min || *n > max)
      badArguments(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
                   std::to_string(max) + " (got " + written(i) + ")");
    return *n;
  }
  double number(std::size_t i, const char* what) const {
    const auto n = parseNumber(text(i));
    if (!n) badArguments(std::string(what) + " must be a number (got " + written(i) + ")");
    return *n;
  }
  // Matches exactly, so `True` or `1` is refused.
  bool boolean(std::size_t i) const {
    if (text(i) == "true") return true;
    if (text(i) == "false") return false;
    badArguments("expected true or false (got " + written(i) + ")");
  }

 private:
  const std::vector<ScriptWord>& words_;
  std::string usage_;
};

// One run of a script: the commands and the little state they share.
class Session {
 public:
  // The two functions are held by reference, like the engine and the clock: they are the runner's
  // own `onFrame` and `stopped`, which must stay alive while the session does.
  Session(platform::Engine& engine, platform::Renderer& renderer, platform::FakeClock& clock, std::ostream& out,
          const std::function<void()>& frame, const std::function<bool()>& stopped)
      : engine_(engine), renderer_(renderer), clock_(clock), out_(out), frame_(frame), stopped_(stopped) {}

  // An empty `stopped_` counts as never stopped; calling an empty `std::function` would throw.
  bool isStopped() const { return stopped_ && stopped_(); }
  bool knows(const std::string& command) const { return usageOf(command) != nullptr; }

  // Runs one command; false when the script should end here (quit, or the game was stopped).
  bool execute(const std::vector<ScriptWord>& words) {
    const std::string& command = words.front().text;
    // `usageOf` gives null for an unknown command, and a `std::string` must not be built from
    // null. The caller therefore has to ask `knows` first, as `runLines` does.
    const Args args(words, usageOf(command));
    if (command == "seed") {
      args.expectCount(1);
      // The range starts at 0, so the cast to unsigned keeps the value.
      engine_.random().setSeed(uint64_t(args.integer(0, "the seed", 0, std::numeric_limits<int64_t>::max())));
    } else if (command == "clock") {
      args.expectCount(1);
      std::string error;
      const auto moment = parseIsoMoment(args.text(0), error);
      if (!moment) badArguments(error);
      // The instant and the zone come from the same text: with `10:00:00+01:00` the clock stands
      // at 09:00 UTC and the zone is 3600 seconds ahead, so local time reads 10:00.
      clock_.set(moment->instant);
      clock_.setZone(platform::TimeZone::fixed(moment->utcOffsetSeconds));
    } else if (command == "advance-clock") {
      args.expectCount(1);
      std::string error;
      const auto by = parseDuration(args.text(0), error);
      if (!by) badArguments(error);
      clock_.advance(*by);
    } else if (command == "culture") {
      args.expectCount(1);
      setCulture(args.text(0));
    } else if (command == "set-pref") {
      setPref(args);
    } else if (command == "delete-pref") {
      args.expectCount(1);
      engine_.prefs().deleteKey(args.text(0));
    } else if (command == "scene") {
      args.expectCount(1);
      // Checked before loading, so that a misspelt name stops the script with that name in the
      // message.
      if (!engine_.hasScene(args.text(0))) fail("no scene named " + inQuotes(args.text(0)));
      engine_.loadScene(args.text(0));
    } else if (command == "frames") {
      args.expectCount(1);
      return runFrames(args.integer(0, "the number of frames", 0, std::numeric_limits<int32_t>::max()));
    } else if (command == "seconds") {
      args.expectCount(1);
      const double seconds = args.number(0, "the time in seconds");
      // The upper limit keeps the count at no more than 60,000,000 frames.
      if (seconds < 0 || seconds > 1e6) badArguments("the time must be from 0 to 1000000 seconds");
      // A hair below the exact count, so that 0.1 s is 6 frames and not 7 after rounding error.
      return runFrames(int64_t(std::ceil(seconds * 60.0 - 1e-9)));
    } else if (command == "touch") {
      touch(args);
    } else if (command == "mouse") {
      mouse(args);
    } else if (command == "wheel") {
      args.expectCount(1);
      engine_.input().wheel({0, float(args.number(0, "the wheel notches"))});
    } else if (command == "key") {
      args.expectCount(2);
      const bool down = subcommand(args, {"down", "up"}) == "down";
      const platform::Key key = platform::keyFromName(args.text(1));
      // A name the platform does not know stops the script here, before any key event is sent.
      if (key == platform::Key::Unknown) badArguments("unknown key " + inQuotes(args.text(1)));
      if (down) engine_.input().keyDown(key);
      else engine_.input().keyUp(key);
    } else if (command == "tap") {
      args.expectCount(1);
      return tap(args.text(0));
    } else if (command == "tap-if-active") {
      // What a player takes only when it is offered, such as a reward screen that may or may not
      // have come up: no tap, and no failure, when it is not showing.
      args.expectCount(1);
      // An inactive object gives true, so the script goes on to its next line. The path must still
      // resolve: `object` fails when nothing is there. When the object is active, the result is
      // that of `tap`, false if the game stopped during its frames.
      return !object(args.text(0)).activeInHierarchy() || tap(args.text(0));
    } else if (command == "expect-active") {
      args.expectCount(2);
      expectActive(object(args.text(0)), args.boolean(1));
    } else if (command == "expect-text") {
      expectText(args);
    } else if (command == "expect-near") {
      args.expectCount(3);
      expectNear(object(args.text(0)), object(args.text(1)), args.number(2, "the distance"));
    } else if (command == "expect-picture") {
      args.expectCount(2);
      expectPicture(object(args.text(0)), args.text(1));
    } else if (command == "expect-count") {
      args.expectCount(2);
      const platform::GameObject& o = object(args.text(0));
      const int64_t wanted = args.integer(1, "the number of children", 0, std::numeric_limits<int32_t>::max());
      // Objects destroyed this frame are gone for the player already.
      int64_t count = 0;
      // Inactive children are counted; only those waiting to be destroyed are left out.
      for (const platform::GameObject* c : o.children()) count += c->destroyPending() ? 0 : 1;
      if (count != wanted)
        expected(std::to_string(wanted) + (wanted == 1 ? " child" : " children"), std::to_string(count));
    } else if (command == "expect-pref") {
      expectPref(args);
    } else if (command == "expect-no-pref") {
      args.expectCount(1);
      const std::string& key = args.text(0);
      if (engine_.prefs().hasKey(key)) expected("no such key", prefValue(key));
    } else if (command == "expect-log") {
      args.expectCount(1);
      const std::string line = args.quotedText(0, "the log line");
      const auto& lines = engine_.log().captured();
      // The log has been captured since `run` began, so a line logged before an earlier command
      // still counts. The captured lines are used only for their number in the message.
      if (!engine_.log().saw(line))
        expected("a log line " + inQuotes(line), "none among " + std::to_string(lines.size()) + " lines");
    } else if (command == "expect-scene") {
      args.expectCount(1);
      if (engine_.activeSceneName() != args.text(0))
        expected(inQuotes(args.text(0)), inQuotes(engine_.activeSceneName()));
    } else if (command == "dump-prefs") {
      args.expectCount(0);
      dumpPrefs(engine_.prefs(), out_);
      // Pushes the dump out at this point of the run rather than when the buffer happens to fill.
      out_.flush();
    } else if (command == "dump-tree") {
      args.expectCount(1);
      dumpTree(object(args.text(0)), out_);
      out_.flush();
    } else if (command == "screenshot") {
      args.expectCount(1);
      std::string error;
      const std::filesystem::path file(args.text(0));
      if (!renderer_.screenshot(engine_, file, error)) fail("cannot write " + file.string() + ": " + error);
    } else if (command == "autoplay") {
      args.expectCount(1);
      // `subcommand` lets only the two words through, so anything other than `on` here is `off`.
      autoplay(subcommand(args, {"on", "off"}) == std::string("on"));
    } else if (command == "frame-report") {
      args.expectCount(0);
      frameReport_.print(out_);
    } else if (command == "quit") {
      args.expectCount(0);
      // False ends the script as `Outcome::Stopped`, which `run` reports as success.
      return false;
    }
    // The script goes on with its next line. `include` has no branch above, because `runLines`
    // handles it before it calls `execute`.
    return true;
  }

 private:
  // The table both decides which commands exist and supplies their usage text. A new command needs
  // an entry here and a branch in `execute`: without the entry it is reported as unknown, and
  // without the branch it would be accepted and do nothing.
  static const char* usageOf(const std::string& command) {
    static const std::vector<std::pair<std::string, const char*>> usages = {
        {"seed", "seed N"},
        {"clock", "clock 2026-12-22T10:00:00+01:00"},
        {"advance-clock", "advance-clock 1d|1h30m|2.5s"},
        {"culture", "culture TAG"},
        {"set-pref", "set-pref int|float|string KEY VALUE"},
        {"delete-pref", "delete-pref KEY"},
        {"scene", "scene NAME"},
        {"frames", "frames N"},
        {"seconds", "seconds S"},
        {"touch", "touch down ID X Y | touch move ID X Y | touch up ID"},
        {"mouse", "mouse down|up left|right|middle X Y | mouse move X Y"},
        {"wheel", "wheel DY"},
        {"key", "key down|up NAME"},
        {"tap", "tap PATH"},
        {"tap-if-active", "tap-if-active PATH"},
        {"expect-active", "expect-active PATH true|false"},
        {"expect-text", "expect-text PATH \"TEXT\" | expect-text PATH ~ \"PART\""},
        {"expect-near", "expect-near PATH PATH DISTANCE"},
        {"expect-picture", "expect-picture PATH FILE"},
        {"expect-count", "expect-count PATH N"},
        {"expect-pref", "expect-pref KEY ==|!=|<|<=|>|>= VALUE"},
        {"expect-no-pref", "expect-no-pref KEY"},
        {"expect-log", "expect-log \"LINE\""},
        {"expect-scene", "expect-scene NAME"},
        {"dump-prefs", "dump-prefs"},
        {"dump-tree", "dump-tree PATH"},
        {"screenshot", "screenshot FILE"},
        {"autoplay", "autoplay on|off"},
        {"frame-report", "frame-report"},
        {"quit", "quit"},
        {"include", "include FILE"},
    };
    for (const auto& [name, usage] : usages)
      if (name == command) return usage;
    return nullptr;
  }

  // Script coordinates read like a screenshot: reference units, origin top left, y down.
  platform::Vec2 screenPoint(const Args& args, std::size_t xAt) const {
    // Reads two words, X at `xAt` and Y right after it. The canvas has y up, so Y is flipped
    // before the conversion: on a canvas 1920 high, a script Y of 100 becomes canvas y 1820.
    const float x = float(args.number(xAt, "X"));
    const float y = float(args.number(xAt + 1, "Y"));
    return engine_.screen().canvasToScreen({x, platform::Screen::referenceHeight - y});
  }

  // Gives the first word after the command if it is one of `allowed`; a missing, quoted or
  // different word fails with the usage text. Callers can therefore compare the result with one
  // word and treat the rest as the remaining cases.
  static std::string subcommand(const Args& args, std::initializer_list<const char*> allowed) {
    if (args.size() > 0 && !args[0].quoted)
      for (const char* a : allowed)
        if (args.text(0) == a) return a;
    badArguments("usage: " + args.usage());
  }

  // Runs up to `count` frames and gives false as soon as the game is stopped, which the callers
  // pass on to end the script. The check comes after each frame, so the frame in which the stop
  // was asked for is still finished and timed. A count of 0 runs nothing and gives true.
  bool runFrames(int64_t count) {
    for (int64_t i = 0; i < count; ++i) {
      // Real elapsed time from a steady clock, not the game's `FakeClock`, which the script sets
      // itself.
      const auto start = std::chrono::steady_clock::now();
      frame_();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      // The place is asked for after the frame has run, so a frame that changes the scene is
      // booked under the place it ends in.
      frameReport_.add(frameReport_.placeOf(engine_), took.count());
      if (isStopped()) return false;
    }
    return true;
  }

  // Repeating `on` or `off` changes nothing: a player that exists is kept, and `off` without one
  // simply returns.
  void autoplay(bool on) {
    if (platform::GameObject* player = autoPlayer_.get()) {
      if (on) return;
      player->destroy();
      // Cleared at once, so that a later `autoplay on` creates a new player instead of finding the
      // one just destroyed.
      autoPlayer_ = nullptr;
      return;
    }
    if (!on) return;
    platform::GameObject& player = engine_.createObject("ScriptAutoPlay");
    // Lets one `autoplay on` cover matches in scenes loaded later.
    player.markSurvivesSceneLoad();
    // The script's own taps (pause, give up, the menu) must not end its match's play.
    player.addComponent<AutoPlayer>().yieldsToInput = false;
    autoPlayer_ = &player;
  }

  // Resolves the path afresh at each call, so a command sees the hierarchy as it is now. It gives
  // an existing object or fails with the resolver's message naming the segment.
  platform::GameObject& object(const std::string& path) const {
    const PathResult found = resolvePath(engine_, path);
    if (!found.object) fail(found.error);
    return *found.object;
  }

  // The nearest object at or above `o` that is switched off itself, for messages.
  static const platform::GameObject* switchedOff(const platform::GameObject& o) {
    // Starts at `o` itself, so a caller compares the result with `&o` to tell whether the object
    // or an ancestor is off. Null means that nothing on the way up to the root is switched off.
    for (const platform::GameObject* at = &o; at; at = at->parent())
      if (!at->activeSelf()) return at;
    return nullptr;
  }

  // The stored value with its type, such as `int 5`, for the "found" half of a message. The
  // defaults passed to the getters do not matter, because the type was looked up first.
  std::string prefValue(const std::string& key) const {
    const platform::PreferenceStore& prefs = engine_.prefs();
    const auto type = prefs.typeOf(key);
    if (!type) return "no such key";
    switch (*type) {
      case platform::PreferenceStore::Type::Int: return "int " + std::to_string(prefs.getInt(key, 0));
      case platform::PreferenceStore::Type::Float: return "float " + formatFloat(prefs.getFloat(key, 0));
      case platform::PreferenceStore::Type::String: return "string " + inQuotes(prefs.getString(key, ""));
    }
    return "?";
  }

  // A BCP-47 tag such as "en-US", "de" or "pt-BR": letters and digits in parts of up to 8, joined by -.
  static void setCulture(const std::string& tag) {
    // The test on the last character is needed because the loop checks a part only when it meets
    // the dash after it, and a trailing dash has nothing behind it to reveal an empty part.
    bool sound = !tag.empty() && tag.size() <= 35 && tag.front() != '-' && tag.back() != '-';
    std::size_t part = 0;
    for (const char c : tag) {
      const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
      if (c == '-') {
        // `part` is the length of the part just ended. In `pt-BR` it is 2 at the dash, which is
        // fine; in `en--US` the second dash finds 0 and the tag is refused.
        sound = sound && part > 0;
        part = 0;
      } else {
        // Counts a character only while the tag is still good; after a failure the count no longer
        // matters. The ninth character of a part makes it 9, and the tag is refused.
        sound = sound && alnum && ++part <= 8;
      }
    }
    if (!sound) badArguments("a culture is a tag such as en-US, de or pt-BR (got " + inQuotes(tag) + ")");
    platform::setCurrentCulture(tag);
  }

  void setPref(const Args& args) {
    args.expectCount(3);
    using Type = platform::PreferenceStore::Type;
    const std::string& kind = args.text(0);
    const std::string& key = args.text(1);
    // Left unset here: the chain below either assigns it or ends in `badArguments`, which does not
    // return.
    Type type;
    if (kind == "int") type = Type::Int;
    else if (kind == "float") type = Type::Float;
    else if (kind == "string") type = Type::String;
    else badArguments("the type is int, float or string (got " + args.written(0) + ")");
    // A key that is not stored yet has no type, so the check below passes and the command creates
    // it.
    platform::PreferenceStore& prefs = engine_.prefs();
    // The store would refuse it with a log line; in a script that is a mistake worth stopping on.
    if (const auto stored = prefs.typeOf(key); stored && *stored != type)
      badArguments(inQuotes(key) + " holds " + typeWithArticle(*stored) + ", not " + typeWithArticle(type));
    switch (type) {
      case Type::Int:
        // The range is that of the stored 32-bit int, so the cast cannot change the value.
        prefs.setInt(key, int32_t(args.integer(2, "the value", std::numeric_limits<int32_t>::min(),
                                               std::numeric_limits<int32_t>::max())));
        break;
      case Type::Float: {
        const auto value = parseFloat(args.text(2));
        if (!value) badArguments("the value must be a number (got " + args.written(2) + ")");
        prefs.setFloat(key, *value);
        break;
      }
      // The value must be quoted even when it has no spaces: `set-pref string name Bob` is
      // refused.
      case Type::String: prefs.setString(key, args.quotedText(2, "a string value")); break;
    }
  }

  // Keeps `fingers_` in step with the touches the script has sent: `down` needs a finger that is
  // not held, `move` and `up` need one that is. `tap` reads the same set to stay clear of held
  // fingers.
  void touch(const Args& args) {
    const std::string action = subcommand(args, {"down", "move", "up"});
    // The action and the finger id make two words; `down` and `move` add X and Y.
    args.expectCount(action == "up" ? 2 : 4);
    const int finger = int(args.integer(1, "the finger id", 0, 1000));
    const bool held = fingers_.contains(finger);
    if (action == "down") {
      if (held) badArguments("finger " + std::to_string(finger) + " is already down");
      engine_.input().touchDown(finger, screenPoint(args, 2));
      fingers_.insert(finger);
      return;
    }
    if (!held) badArguments("finger " + std::to_string(finger) + " is not down");
    if (action == "move") {
      engine_.input().touchMove(finger, screenPoint(args, 2));
    } else {
      engine_.input().touchUp(finger);
      fingers_.erase(finger);
    }
  }

  void mouse(const Args& args) {
    const std::string action = subcommand(args, {"down", "up", "move"});
    if (action == "move") {
      // A move names no button, so X stands at index 1 here and at index 2 for `down` and `up`.
      args.expectCount(3);
      engine_.input().mouseMove(screenPoint(args, 1));
      return;
    }
    args.expectCount(4);
    platform::MouseButton button;
    const std::string& name = args.text(1);
    if (name == "left") button = platform::MouseButton::Left;
    else if (name == "right") button = platform::MouseButton::Right;
    else if (name == "middle") button = platform::MouseButton::Middle;
    else badArguments("the button is left, right or middle (got " + args.written(1) + ")");
    const platform::Vec2 at = screenPoint(args, 2);
    if (action == "down") engine_.input().mouseDown(button, at);
    else engine_.input().mouseUp(button, at);
  }

  // A finger the script is not holding and the input has no live touch for.
  int freeFinger() const {
    // Takes the lowest free id. `fingers_` covers touches from `touch down`, and the phase test
    // covers touches the input knows from elsewhere. A touch that has ended or was cancelled frees
    // its id. If the script holds finger 0 and nothing else is touching, a tap uses 1.
    for (int id = 0;; ++id) {
      const platform::Touch* t = engine_.input().touchByFinger(id);
      const bool live = t && t->phase != platform::TouchPhase::Ended && t->phase != platform::TouchPhase::Cancelled;
      if (!fingers_.contains(id) && !live) return id;
    }
  }

  // Presses and lifts at the centre of the element, one frame each, after making sure it is
  // active, on a canvas and laid out. It sends plain touches and does not check what they hit.
  // Gives false if the game stopped during either frame.
  bool tap(const std::string& path) {
    platform::GameObject& target = object(path);
    if (!target.activeInHierarchy()) {
      // The message names the ancestor that is off only when the target itself is on, since then
      // the target alone would not show the cause.
      const platform::GameObject* off = switchedOff(target);
      fail(target.path() + " is inactive" +
           (off && off != &target ? " in the hierarchy (" + off->path() + " is inactive)" : std::string()));
    }
    bool onCanvas = false;
    // The canvas may be on the target or on any ancestor, so the climb starts at the target.
    for (const platform::GameObject* at = &target; at && !onCanvas; at = at->parent())
      onCanvas = at->getComponent<platform::Canvas>() != nullptr;
    if (!onCanvas) fail(target.path() + " is not on a canvas");
    // Where the element is now, not where the last frame's layout left it; an element of a list
    // is first scrolled into view, as a player would, unless the list is locked.
    engine_.ui().layout();
    for (const platform::GameObject* at = target.parent(); at; at = at->parent())
      if (auto* list = at->getComponent<platform::ScrollRect>(); list && list->isActiveAndEnabled()) {
        // Only the nearest enabled list above the target is scrolled; the break leaves outer lists
        // where they are.
        list->scrollToShow(target);
        // Scrolling moves the content, so the layout runs again before the centre is taken;
        // otherwise the finger could land where the element was.
        engine_.ui().layout();
        break;
      }
    const platform::Vec2 centre = platform::matrixOf(target).apply(platform::rectOf(target).center());
    const int finger = freeFinger();
    // No flip as in `screenPoint`: the centre comes from the element's matrix and is already in
    // canvas coordinates with y up.
    engine_.input().touchDown(finger, engine_.screen().canvasToScreen(centre));
    // The frame between press and lift lets the game see the finger down before it goes up.
    if (!runFrames(1)) return false;
    engine_.input().touchUp(finger);
    return runFrames(1);
  }

  void expectActive(const platform::GameObject& o, bool wanted) const {
    const bool active = o.activeInHierarchy();
    if (active == wanted) return;
    const platform::GameObject* off = switchedOff(o);
    // Names the ancestor that hides the object; when the object is off itself, "false" says
    // enough.
    const std::string why = !active && off && off != &o ? " (" + off->path() + " is inactive)" : std::string();
    expected(wanted ? "true" : "false", std::string(active ? "true" : "false") + why);
  }

  // Where the first element's centre is drawn, at most `distance` reference units from the second
  // element's rectangle as drawn (0 inside it): the hint hand beside the button it points at.
  void expectNear(const platform::GameObject& from, const platform::GameObject& to, double distance) const {
    engine_.ui().layout();
    const platform::Vec2 at = platform::matrixOf(from).apply(platform::rectOf(from).center());
    const platform::Rect r = platform::rectOf(to);
    const platform::Affine m = platform::matrixOf(to);
    // Starts as an inside-out box, so that the first corner replaces all four limits.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const platform::Vec2 corner : {platform::Vec2{r.x, r.y}, platform::Vec2{r.xMax(), r.y},
                                        platform::Vec2{r.x, r.yMax()}, platform::Vec2{r.xMax(), r.yMax()}}) {
      // Each corner goes through the matrix, because scale or rotation moves them separately. The
      // distance is then measured to the upright box around the four results.
      const platform::Vec2 p = m.apply(corner);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // How far the point lies outside the box on each axis, 0 between its edges. With x from 100 to
    // 300 and the point at 340, dx is max(-240, 0, 40) = 40; with dy 30 the distance is 50. A
    // distance equal to the limit passes.
    const float dx = std::max({x0 - at.x, 0.0f, at.x - x1}), dy = std::max({y0 - at.y, 0.0f, at.y - y1});
    const double found = std::hypot(dx, dy);
    if (found > distance)
      expected("at most " + formatFloat(float(distance)) + " from " + to.path(),
               formatFloat(float(std::round(found))) + " (at " + formatFloat(std::round(at.x)) + ", " +
                   formatFloat(std::round(platform::Screen::referenceHeight - at.y)) + ")");
  }

  // The picture an image or a sprite renderer draws, by its file under the assets.
  void expectPicture(const platform::GameObject& o, const std::string& wanted) const {
    // Points at the component's sprite. Null means there is no component to show one, which is a
    // different failure from a component whose sprite is empty.
    const platform::Sprite* sprite = nullptr;
    // When an object has both components, the image is the one compared.
    if (const auto* image = o.getComponent<platform::Image>()) sprite = &image->sprite;
    else if (const auto* renderer = o.getComponent<platform::SpriteRenderer>()) sprite = &renderer->sprite;
    if (!sprite) expected("an image or a sprite renderer", "none on " + o.path());
    const std::string shown = *sprite ? (*sprite)->path : std::string("no picture");
    if (shown != wanted) expected(wanted, shown);
  }

  void expectText(const Args& args) const {
    // Three words can only be the `~` form, and the next line insists on a bare `~` in the middle.
    // Any other count has to be 2, the exact comparison.
    const bool contains = args.size() == 3;
    if (contains && (args[1].quoted || args.text(1) != "~")) badArguments("usage: " + args.usage());
    if (!contains) args.expectCount(2);
    const platform::GameObject& o = object(args.text(0));
    const std::string wanted = args.quotedText(contains ? 2 : 1, "the text");
    const std::string* text = labelText(o);
    if (!text) expected("a text label", "none on " + o.path());
    if (contains) {
      // An empty PART is found in every label, so it only proves that the label exists.
      if (text->find(wanted) == std::string::npos) expected("text containing " + inQuotes(wanted), inQuotes(*text));
    } else if (*text != wanted) {
      expected(inQuotes(wanted), inQuotes(*text));
    }
  }

  // The stored type decides how VALUE is read: a bare whole number for an int, a bare number for a
  // float, a quoted text for a string. A value of the wrong kind is a bad argument rather than a
  // failed comparison.
  void expectPref(const Args& args) const {
    args.expectCount(3);
    const std::string& key = args.text(0);
    const std::string& op = args.text(1);
    static const std::vector<std::string> ops = {"==", "!=", "<", "<=", ">", ">="};
    if (args[1].quoted || std::find(ops.begin(), ops.end(), op) == ops.end())
      badArguments("the comparison is one of == != < <= > >= (got " + args.written(1) + ")");
    const std::string wanted = key + " " + op + " " + args.written(2);
    const platform::PreferenceStore& prefs = engine_.prefs();
    const auto type = prefs.typeOf(key);
    // A missing key fails with every operator, `!=` included; `expect-no-pref` is the command for
    // absence.
    if (!type) expected(wanted, "no such key");
    // Generic, so that each case compares in its own type. The last return stands for `>=`, the
    // only operator left after the check above.
    auto holds = [&op](const auto& stored, const auto& value) {
      if (op == "==") return stored == value;
      if (op == "!=") return stored != value;
      if (op == "<") return stored < value;
      if (op == "<=") return stored <= value;
      if (op == ">") return stored > value;
      return stored >= value;
    };
    using Type = platform::PreferenceStore::Type;
    switch (*type) {
      case Type::Int: {
        const auto value = parseInteger(args.text(2));
        if (!value || args[2].quoted) badArguments(inQuotes(key) + " holds an int; compare it with a whole number");
        // Widened to 64 bits, so a VALUE beyond the int range still compares correctly: any stored
        // int is `< 3000000000`.
        const int64_t stored = prefs.getInt(key, 0);
        if (!holds(stored, *value)) expected(wanted, std::to_string(stored));
        break;
      }
      case Type::Float: {
        // Read with the same `parseFloat` as `set-pref`, so that `0.1` in both commands means the
        // same float. Compared as a double, 0.1 would differ from the stored float.
        const auto value = parseFloat(args.text(2));
        if (!value || args[2].quoted) badArguments(inQuotes(key) + " holds a float; compare it with a number");
        const float stored = prefs.getFloat(key, 0);
        if (!holds(stored, *value)) expected(wanted, formatFloat(stored));
        break;
      }
      case Type::String: {
        if (op != "==" && op != "!=") badArguments("strings compare only with == or !=");
        const std::string value = args.quotedText(2, "a string value");
        const std::string stored = prefs.getString(key, "");
        if (!holds(stored, value)) expected(wanted, inQuotes(stored));
        break;
      }
    }
  }

  platform::Engine& engine_;
  platform::Renderer& renderer_;
  platform::FakeClock& clock_;
  std::ostream& out_;
  const std::function<void()>& frame_;
  const std::function<bool()>& stopped_;
  std::set<int> fingers_;  // held by `touch down`
  FrameReport frameReport_;
  platform::Ref<platform::GameObject> autoPlayer_;
};

// `Stopped` and `Failed` both end the whole script, from inside an include too; only `Failed`
// makes the exit code 1.
enum class Outcome { Continue, Stopped, Failed };

// Includes nest a file or two deep; a chain this long is a file that includes itself.
constexpr int maxIncludeDepth = 8;

// `scriptName` is used in messages and as the base for include paths; `depth` is 0 for the main
// script and one more for each include. An error is printed here, where it is found, so an outer
// call only passes the outcome on.
Outcome runLines(Session& session, std::istream& script, const std::string& scriptName, std::ostream& err,
                 int depth) {
  std::string text;
  int number = 0;
  while (std::getline(script, text)) {
    ++number;
    // Drops a UTF-8 byte order mark, which would otherwise stick to the first word and make it an
    // unknown command.
    if (number == 1 && text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    // Asked before each line, so nothing more is run once the game is stopped, even after commands
    // that run no frames.
    if (session.isStopped()) return Outcome::Stopped;
    std::string error;
    const auto line = splitScriptLine(text, error);
    const std::string where = scriptName + ":" + std::to_string(number) + ": ";
    if (!line) {
      // The split failed, so there is no `line->written` to print; the raw text is trimmed
      // instead, including a carriage return at the end.
      const auto first = text.find_first_not_of(" \t");
      const auto last = text.find_last_not_of(" \t\r\n");
      err << where << (first == std::string::npos ? "" : text.substr(first, last - first + 1))
          << ": bad arguments: " << error << std::endl;
      return Outcome::Failed;
    }
    // A blank line or one with only a comment; the code below needs a first word.
    if (line->words.empty()) continue;
    const std::string& command = line->words.front().text;
    // A command must be a bare word, so `"quit"` in quotes is unknown too.
    if (line->words.front().quoted || !session.knows(command)) {
      err << where << line->written << ": unknown command " << inQuotes(command) << std::endl;
      return Outcome::Failed;
    }
    if (command == "include") {
      // Relative to the including file, so that a script runs from any working directory.
      if (line->words.size() != 2) {
        err << where << line->written << ": bad arguments: usage: include FILE" << std::endl;
        return Outcome::Failed;
      }
      // From `tests/a.txt`, `include common/b.txt` opens `tests/common/b.txt`. An absolute path
      // replaces the parent directory.
      const std::filesystem::path file = std::filesystem::path(scriptName).parent_path() / line->words[1].text;
      // The main script is at depth 0, so a chain of eight includes below it still runs and the
      // ninth is refused, which also ends a file that includes itself.
      if (depth >= maxIncludeDepth) {
        err << where << line->written << ": bad arguments: includes nest more than " << maxIncludeDepth
            << " files deep" << std::endl;
        return Outcome::Failed;
      }
      std::ifstream included(file);
      if (!included) {
        err << where << line->written << ": cannot read " << file.string() << std::endl;
        return Outcome::Failed;
      }
      // The same session goes in, so a finger pressed in the included file is still held after it.
      // A `quit` there ends the including script as well.
      if (const Outcome o = runLines(session, included, file.string(), err, depth + 1); o != Outcome::Continue)
        return o;
      continue;
    }
    try {
      if (!session.execute(line->words)) return Outcome::Stopped;
    } catch (const Failure& failure) {
      err << where << line->written << ": " << failure.message << std::endl;
      return Outcome::Failed;
    }
  }
  return Outcome::Continue;
}

}  // namespace

ScenarioRunner::ScenarioRunner(platform::Engine& engine, platform::Renderer& renderer, platform::FakeClock& clock,
                               std::ostream& out, std::ostream& err)
    : engine_(engine), renderer_(renderer), clock_(clock), out_(out), err_(err) {
  // The defaults capture the engine rather than the runner, so they need only the engine to stay
  // alive. The caller may replace both before `run`.
  onFrame = [&engine] { engine.frame(frameSeconds); };
  stopped = [&engine] { return engine.quitRequested(); };
}

int ScenarioRunner::run(std::istream& script, const std::string& scriptName) {
  // Lines still reach stderr, so that a failing run shows what the game said on the way.
  engine_.log().startCapture(true);
  // A new session for each run, so the record of held fingers and the frame timings start empty.
  Session session(engine_, renderer_, clock_, out_, onFrame, stopped);
  // A script that reached its end, `quit` and a stopped game all give 0.
  return runLines(session, script, scriptName, err_, 0) == Outcome::Failed ? 1 : 0;
}

}  // namespace pinrise::app
