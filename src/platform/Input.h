#pragma once
// Input as the frame sees it: touches, the mouse, keys. The window (or a script, or a test) queues
// raw events between frames; at the start of each frame they become this frame's state. A press
// and release that arrive in the same frame are seen in two frames, so no tap is lost.
//
// Positions are screen pixels with the origin at the bottom left and y up. Touches and the mouse
// are separate: neither is turned into the other.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class MouseButton { Left = 0, Right = 1, Middle = 2 };

// The keys the game and its development tools use. On the desktop Escape is the Android back key.
enum class Key : uint8_t {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, KeypadPeriod,
  Space, Return, Escape, Backspace, Tab,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  Home, Menu, F3, F11,
  Count
};

// "Space", "Right", "LeftShift", "Keypad3", "A", "Alpha1"...; Key::Unknown for other names.
Key keyFromName(std::string_view name);
std::string_view keyName(Key key);

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

struct InputEvent {
  enum class Type { TouchDown, TouchMove, TouchUp, TouchCancel, MouseDown, MouseUp, MouseMove, Wheel, KeyDown, KeyUp };
  Type type;
  int id = 0;  // finger id, mouse button, or key
  Vec2 position{};
  Vec2 wheel{};
};

class Input {
 public:
  // --- injection: the window, the scenario runner and tests ---
  void queue(const InputEvent& event) { pending_.push_back(event); }
  void touchDown(int finger, Vec2 pixels) { queue({InputEvent::Type::TouchDown, finger, pixels}); }
  void touchMove(int finger, Vec2 pixels) { queue({InputEvent::Type::TouchMove, finger, pixels}); }
  void touchUp(int finger) { queue({InputEvent::Type::TouchUp, finger}); }
  void mouseDown(MouseButton b, Vec2 pixels) { queue({InputEvent::Type::MouseDown, int(b), pixels}); }
  void mouseUp(MouseButton b, Vec2 pixels) { queue({InputEvent::Type::MouseUp, int(b), pixels}); }
  void mouseMove(Vec2 pixels) { queue({InputEvent::Type::MouseMove, 0, pixels}); }
  void wheel(Vec2 delta) { queue({InputEvent::Type::Wheel, 0, {}, delta}); }
  void keyDown(Key k) { queue({InputEvent::Type::KeyDown, int(k)}); }
  void keyUp(Key k) { queue({InputEvent::Type::KeyUp, int(k)}); }
  void setDeviceOrientation(DeviceOrientation o) { orientation_ = o; }
  // Turns the queued events into this frame's state. The engine calls it first thing in a frame.
  void beginFrame();

  // --- reading ---
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch* touchByFinger(int finger) const;

  bool mouseButton(MouseButton b) const { return mouseHeld_[int(b)]; }
  bool mouseButtonDown(MouseButton b) const { return mouseDown_[int(b)]; }
  bool mouseButtonUp(MouseButton b) const { return mouseUp_[int(b)]; }
  Vec2 mousePosition() const { return mouse_; }
  Vec2 mouseScrollDelta() const { return scroll_; }
  // The primary fire button: the left mouse button.
  bool fireButton() const { return mouseButton(MouseButton::Left); }

  bool key(Key k) const { return keyHeld_[int(k)]; }
  bool keyWentDown(Key k) const { return keyDown_[int(k)]; }
  bool keyWentUp(Key k) const { return keyUp_[int(k)]; }
  // Any key pressed this frame, for "press any key" moments.
  bool anyKeyWentDown() const;

  // On the desktop the device always reads portrait.
  DeviceOrientation deviceOrientation() const { return orientation_; }

 private:
  // Which finger, the mouse, or which key an event belongs to; events of one source keep their
  // order, and one that must wait for the next frame holds back the later ones of its source.
  static int sourceOf(const InputEvent& e);
  // Whether `e` changes a source that already changed state this frame.
  bool conflicts(const InputEvent& e) const;
  void apply(const InputEvent& e);

  std::vector<InputEvent> pending_;
  std::vector<Touch> touches_;
  std::vector<int> touchedThisFrame_, buttonsThisFrame_, keysThisFrame_;
  std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  std::array<bool, size_t(Key::Count)> keyHeld_{}, keyDown_{}, keyUp_{};
  Vec2 mouse_{}, scroll_{};
  DeviceOrientation orientation_ = DeviceOrientation::Portrait;
};

}  // namespace platform
