#pragma once
// The UI's input side: lays out the canvases, finds what a finger or the mouse is over (the hit
// test), and turns presses, drags, releases and the wheel into control events. It keeps the
// currently selected element: the control pressed last.
//
// The engine runs it each frame after the start callbacks and before onUpdate, so a click handler
// runs in the frame of the release.

#include <cstdint>
#include <map>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/PointerHandler.h"

namespace platform {

class Engine;
class GameObject;
class Component;
class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;
class LayoutSource;
class RectTransform;

class EventSystem {
 public:
  static constexpr int mousePointerId = -1;

  explicit EventSystem(Engine& engine);

  // Layout, then this frame's pointer input.
  void update();
  // Layout groups and size fitters; also run by the renderer before it draws. A canvas is laid
  // out again only when something its layout reads has changed since a pass that changed
  // nothing, so a still UI costs one comparison of the few rectangles layouts touch.
  void layout();
  // Off: every call lays out every canvas from a fresh walk of its tree, the reference that the
  // skipping is held to.
  bool skipSettledLayouts = true;
  // Canvases laid out so far, skipped ones not counted.
  uint64_t layoutPasses() const { return layoutPasses_; }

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

  // What one canvas's layout reads and writes, gathered from its tree while the scene keeps its
  // shape.
  struct Fitter {
    ContentSizeFitter* fitter;
    LayoutSource* ownSource;  // the text (or other source) it reads, unless a layout group
  };
  struct CanvasLayout {
    GameObject* canvas = nullptr;
    RectTransform* rect = nullptr;
    std::vector<Fitter> fitters;             // leaves first: sizes come up
    std::vector<LayoutGroup*> groups;        // roots first: places go down
    std::vector<RectTransform*> rects;       // every rectangle read or written, the canvas's first
    std::vector<LayoutElement*> elements;    // on the groups' children
    std::vector<float> after;                // what `record` gave after the last pass
    bool settled = false;                    // that pass left everything as it found it
  };
  void plan();
  static void gather(GameObject& object, CanvasLayout& into);
  static void record(const CanvasLayout& layout, std::vector<float>& out);
  static void layOut(const CanvasLayout& layout);

  Engine& engine_;
  std::vector<CanvasLayout> layouts_;
  uint64_t plannedFor_ = 0;
  bool planned_ = false;
  std::vector<float> before_;
  uint64_t layoutPasses_ = 0;
  std::map<int, Pointer> pointers_;
  Ref<GameObject> selected_;
};

// The nearest component on `from` or its ancestors that `wants`, or null; also null when an
// enclosing canvas group makes the controls below it not interactable.
Component* findHandler(GameObject* from, bool (*wants)(const PointerHandler&));

}  // namespace platform
