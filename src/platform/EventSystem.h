#pragma once
// The UI's input side: lays out the canvases, finds what a finger or the mouse is over (the hit
// test), and turns presses, drags, releases and the wheel into control events. It keeps the
// currently selected element: the control pressed last.
//
// The engine runs it each frame after the start callbacks and before onUpdate, so a click handler
// runs in the frame of the release.

#include <map>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/PointerHandler.h"

namespace platform {

class Engine;
class GameObject;
class Component;

class EventSystem {
 public:
  static constexpr int mousePointerId = -1;

  explicit EventSystem(Engine& engine);

  // Layout, then this frame's pointer input.
  void update();
  // Layout groups and size fitters; also run by the renderer before it draws.
  void layout();

  // The object of the topmost graphic that takes touches at a reference-canvas point, or null.
  GameObject* raycast(Vec2 canvasPoint) const;
  // Whether the finger (or the mouse, for mousePointerId) is over a UI element now.
  bool isPointerOverUI(int pointerId) const;
  bool isPointerOverUI() const { return isPointerOverUI(mousePointerId); }

  GameObject* currentSelected() const;
  void setSelected(GameObject* object);

  // How far a press must move (reference units) before it becomes a drag.
  float dragThreshold = 18.0f;

  // Canvases in drawing order (lowest sorting order first), for the renderer and scripts.
  std::vector<GameObject*> canvasesInOrder() const;

 private:
  struct Pointer {
    Ref<Component> press;   // the handler that took the press
    Ref<Component> drag;    // the handler that takes the drag
    Vec2 pressPosition, last;
    bool dragging = false;
    bool inside = false;
  };
  void pointerDown(int id, Vec2 at);
  void pointerMove(int id, Vec2 at);
  void pointerUp(int id, Vec2 at);
  void scroll(Vec2 at, Vec2 delta);
  Vec2 toCanvas(Vec2 pixels) const;

  Engine& engine_;
  std::map<int, Pointer> pointers_;
  Ref<GameObject> selected_;
};

// The nearest component on `from` or its ancestors that `wants`, or null; also null when an
// enclosing canvas group makes the controls below it not interactable.
Component* findHandler(GameObject* from, bool (*wants)(const PointerHandler&));

}  // namespace platform
