/*
 * Turns a queue of raw events into per-frame input state. beginFrame() first clears what lasted
 * one frame, then applies the pending events in order through apply(), which records which
 * fingers, buttons and keys changed. conflicts() checks those records, and an event that would
 * change the same one again stays queued for the next frame, along with later events of its
 * source.
 */
#include "platform/Input.h"

#include <algorithm>

namespace platform {
namespace {

// Indexed by the value of Key, so the names must keep the order of that enum.
constexpr std::array<std::string_view, size_t(Key::Count)> keyNames = {
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6",
    "Alpha7", "Alpha8", "Alpha9", "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6",
    "Keypad7", "Keypad8", "Keypad9", "KeypadPeriod", "Space", "Return", "Escape", "Backspace", "Tab", "Left",
    "Right", "Up", "Down", "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "Home", "Menu", "F3", "F11"};

bool isTouch(InputEvent::Type t) {
  using T = InputEvent::Type;
  return t == T::TouchDown || t == T::TouchMove || t == T::TouchUp || t == T::TouchCancel;
}
bool isButton(InputEvent::Type t) { return t == InputEvent::Type::MouseDown || t == InputEvent::Type::MouseUp; }
bool isKey(InputEvent::Type t) { return t == InputEvent::Type::KeyDown || t == InputEvent::Type::KeyUp; }
bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

}  // namespace

Key keyFromName(std::string_view name) {
  for (size_t i = 1; i < keyNames.size(); ++i)
    if (keyNames[i] == name) return static_cast<Key>(i);
  return Key::Unknown;
}

std::string_view keyName(Key key) { return keyNames[size_t(key) < keyNames.size() ? size_t(key) : 0]; }

const Touch* Input::touchByFinger(int finger) const {
  for (const Touch& t : touches_)
    if (t.fingerId == finger) return &t;
  return nullptr;
}

bool Input::anyKeyWentDown() const { return std::any_of(keyDown_.begin(), keyDown_.end(), [](bool b) { return b; }); }

// Keys map to -1000 and below, which keeps them apart from the mouse's -1 and from fingers. All
// mouse events share one source, so a move can't overtake a button event that waits.
int Input::sourceOf(const InputEvent& e) {
  if (isTouch(e.type)) return e.id;              // fingers: 0 and up
  if (isKey(e.type)) return -1000 - e.id;        // keys
  return -1;                                      // the mouse: buttons, moves, wheel
}

bool Input::conflicts(const InputEvent& e) const {
  using T = InputEvent::Type;
  // Moves of a finger merge into one; a begin or an end must be a frame of its own, and a move
  // right after a begin waits too, so that a press is seen where it began and then drags.
  if (isTouch(e.type)) return contains(touchedThisFrame_, e.id);
  if (isButton(e.type)) return contains(buttonsThisFrame_, e.id);
  if (isKey(e.type)) return contains(keysThisFrame_, e.id);
  return false;
}

void Input::apply(const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::TouchDown: {
      // A finger id that goes down again replaces its old entry, so an id is listed at most once.
      std::erase_if(touches_, [&](const Touch& t) { return t.fingerId == e.id; });
      touches_.push_back({e.id, e.position, {}, TouchPhase::Began});
      touchedThisFrame_.push_back(e.id);
      break;
    }
    case T::TouchMove:
      for (Touch& t : touches_)
        if (t.fingerId == e.id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Cancelled) {
          // Adds up over the frame: moves from 10 to 14 and then to 20 give 4 + 6 = 10.
          t.deltaPosition = t.deltaPosition + (e.position - t.position);
          t.position = e.position;
          if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        }
      break;
    case T::TouchUp:
    case T::TouchCancel:
      // The touch stays listed with its final phase for this frame; the next beginFrame() removes
      // it.
      for (Touch& t : touches_)
        if (t.fingerId == e.id) t.phase = e.type == T::TouchUp ? TouchPhase::Ended : TouchPhase::Cancelled;
      touchedThisFrame_.push_back(e.id);
      break;
    case T::MouseDown:
    case T::MouseUp: {
      const auto b = static_cast<size_t>(std::clamp(e.id, 0, 2));
      const bool down = e.type == T::MouseDown;
      mouse_ = e.position;
      // The down or up flag is set only on a real change, so a repeated down for a held button
      // doesn't count as a new press.
      if (mouseHeld_[b] != down) (down ? mouseDown_ : mouseUp_)[b] = true;
      mouseHeld_[b] = down;
      buttonsThisFrame_.push_back(e.id);
      break;
    }
    case T::MouseMove: mouse_ = e.position; break;
    case T::Wheel: scroll_ = scroll_ + e.wheel; break;
    case T::KeyDown:
    case T::KeyUp: {
      const auto k = static_cast<size_t>(e.id);
      // Drops Unknown and out-of-range ids; a negative id becomes a huge size_t and fails the same
      // test.
      if (k == 0 || k >= keyHeld_.size()) break;
      const bool down = e.type == T::KeyDown;
      if (keyHeld_[k] != down) (down ? keyDown_ : keyUp_)[k] = true;
      keyHeld_[k] = down;
      keysThisFrame_.push_back(e.id);
      break;
    }
  }
}

void Input::beginFrame() {
  // Last frame's ended touches go; the rest stand still unless an event moves them.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  mouseDown_ = {};
  mouseUp_ = {};
  keyDown_ = {};
  keyUp_ = {};
  scroll_ = {};
  touchedThisFrame_.clear();
  buttonsThisFrame_.clear();
  keysThisFrame_.clear();

  std::vector<InputEvent> later;
  std::vector<int> held;
  for (const InputEvent& e : pending_) {
    const int source = sourceOf(e);
    // For a queued left down, left up and mouse move, the down is applied, the up conflicts with
    // it and marks the mouse as held, and the move then waits too. Otherwise the pointer would
    // jump ahead of the release. Other sources carry on in this frame.
    if (contains(held, source) || conflicts(e)) {
      held.push_back(source);
      later.push_back(e);
    } else {
      apply(e);
    }
  }
  // The events held back become the queue, in their old order and ahead of whatever is queued
  // next.
  pending_.swap(later);
}

}  // namespace platform
