/*
 * Each frame, update() lays out the canvases and then turns touches, the left mouse button and the
 * wheel into control events, so hit tests see the rectangles just laid out. layout() works from
 * lists that plan() and gather() collect, and compares record() snapshots to skip canvases that
 * have settled. A press goes through raycast() and findHandler(), and the controls found stay in
 * pointers_ under the pointer's id until release. A move or release whose id has no entry there
 * does nothing.
 */
#include "platform/EventSystem.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/LayoutGroup.h"
#include "platform/RectMask.h"
#include "platform/Screen.h"
#include "platform/Transform.h"

namespace platform {
namespace {

bool wantsPress(const PointerHandler& h) { return h.takesPress(); }
bool wantsDrag(const PointerHandler& h) { return h.takesDrag(); }
bool wantsScroll(const PointerHandler& h) { return h.takesScroll(); }

// A null component gives a null handler, so callers can pass an emptied reference and test only
// the result.
PointerHandler* handlerOf(Component* c) { return dynamic_cast<PointerHandler*>(c); }

// Equal to the bit, so that a layout is skipped only when its inputs are exactly the same.
bool sameBits(const std::vector<float>& a, const std::vector<float>& b) {
  // Comparing bytes makes a NaN equal to itself, where == would keep such a canvas from ever
  // settling. The empty check keeps memcmp away from null data pointers.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

}  // namespace

// The walk goes on to the root even after a handler is found, because a non-interactable
// CanvasGroup further up still has to veto it.
Component* findHandler(GameObject* from, bool (*wants)(const PointerHandler&)) {
  Component* found = nullptr;
  for (GameObject* o = from; o; o = o->parent()) {
    if (!found)
      for (auto& c : o->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled() && wants(*h)) {
          found = c.get();
          break;
        }
    if (auto* g = o->getComponent<CanvasGroup>(); g && !g->interactable) return nullptr;
  }
  return found;
}

EventSystem::EventSystem(Engine& engine) : engine_(engine) {}

// Only active root objects count as canvases. The stable sort keeps root order among equals:
// orders 5, 0, 5 give the 0 first, then the two 5s as they stood, and raycast(), going backwards,
// tries the last of them first.
std::vector<GameObject*> EventSystem::canvasesInOrder() const {
  std::vector<GameObject*> out;
  for (GameObject* root : engine_.roots())
    if (root->activeInHierarchy() && root->getComponent<Canvas>()) out.push_back(root);
  std::stable_sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
    return a->getComponent<Canvas>()->sortingOrder < b->getComponent<Canvas>()->sortingOrder;
  });
  return out;
}

// Groups are pushed before the recursion into children and fitters after it. That is what gives
// layOut() groups from the root down and fitters from the leaves up, so keep both on their side of
// the recursive call.
void EventSystem::gather(GameObject& o, CanvasLayout& into) {
  if (!o.activeInHierarchy()) return;
  // Ancestors are recorded too, so a change to a rectangle higher up also triggers a new pass.
  auto readsFromHereUp = [&into](GameObject& from) {
    for (GameObject* a = &from; a; a = a->parent())
      if (auto* r = RectTransform::of(*a)) into.rects.push_back(r);
  };
  bool grouped = false;
  for (auto* g : o.getComponents<LayoutGroup>()) {
    into.groups.push_back(g);
    grouped = true;
  }
  if (grouped) {
    readsFromHereUp(o);
    // Direct children are recorded even when inactive, although gather() itself stops at inactive
    // objects.
    for (GameObject* c : o.children()) {
      if (auto* r = RectTransform::of(*c)) into.rects.push_back(r);
      if (auto* e = c->getComponent<LayoutElement>()) into.elements.push_back(e);
    }
  }
  for (GameObject* c : o.children()) gather(*c, into);
  if (auto* f = o.getComponent<ContentSizeFitter>()) {
    LayoutSource* source = nullptr;
    // The first source on the object other than the fitter itself is the one recorded.
    for (auto& c : o.components())
      if (auto* s = dynamic_cast<LayoutSource*>(c.get()); s && c.get() != f) {
        source = s;
        break;
      }
    // A group's preferred size follows from its settings and its children's rectangles, which
    // are recorded already; anything else is asked for its size.
    into.fitters.push_back({f, dynamic_cast<LayoutGroup*>(source) ? nullptr : source});
    readsFromHereUp(o);
  }
}

void EventSystem::plan() {
  layouts_.clear();
  for (GameObject* canvas : canvasesInOrder()) {
    CanvasLayout& l = layouts_.emplace_back();
    l.canvas = canvas;
    l.rect = RectTransform::of(*canvas);
    gather(*canvas, l);
    // Sorting by address is only there to remove duplicates, since several groups and fitters
    // share ancestors. Any order would do for record() as long as it stays the same between two
    // snapshots.
    std::sort(l.rects.begin(), l.rects.end());
    l.rects.erase(std::unique(l.rects.begin(), l.rects.end()), l.rects.end());
    // The canvas's own rectangle is taken out because record() writes it separately, together with
    // scale and rotation.
    std::erase(l.rects, l.rect);
    std::sort(l.elements.begin(), l.elements.end());
    l.elements.erase(std::unique(l.elements.begin(), l.elements.end()), l.elements.end());
  }
  // The lists hold raw pointers, so they may be used only while the engine's shape version still
  // equals this one.
  plannedFor_ = engine_.shapeVersion();
  planned_ = true;
}

// Flattens the layout's inputs into one list of floats, flags as 0 or 1, for sameBits() to
// compare. The length can vary: a fitter with its own source adds five values when enabled and
// three when disabled.
void EventSystem::record(const CanvasLayout& l, std::vector<float>& out) {
  out.clear();
  auto flag = [](bool b) { return b ? 1.0f : 0.0f; };
  auto rectangle = [&out](const RectTransform& r) {
    out.insert(out.end(), {r.anchorMin.x, r.anchorMin.y, r.anchorMax.x, r.anchorMax.y, r.pivot.x, r.pivot.y,
                           r.anchoredPosition.x, r.anchoredPosition.y, r.sizeDelta.x, r.sizeDelta.y});
  };
  if (l.rect) {
    // Fitting the canvas also resets its scale and turn.
    rectangle(*l.rect);
    const Vec3 scale = l.rect->localScale(), turn = l.rect->localEulerAngles();
    out.insert(out.end(), {scale.x, scale.y, scale.z, turn.x, turn.y, turn.z});
  }
  for (const RectTransform* r : l.rects) rectangle(*r);
  for (const Fitter& f : l.fitters) {
    out.insert(out.end(), {flag(f.fitter->enabled()), flag(f.fitter->fitWidth), flag(f.fitter->fitHeight)});
    if (f.ownSource && f.fitter->enabled()) {
      const Vec2 size = f.ownSource->preferredSize();
      out.insert(out.end(), {size.x, size.y});
    }
  }
  for (const LayoutGroup* g : l.groups) {
    out.push_back(flag(g->enabled()));
    g->recordSettings(out);
  }
  for (const LayoutElement* e : l.elements) out.insert(out.end(), {e->preferredWidth, e->preferredHeight, flag(e->ignoreLayout)});
}

// The canvas is fitted first, then fitters set sizes, then groups place children. Disabled
// components stay in the lists and are tested here, so switching one on or off needs no new plan.
void EventSystem::layOut(const CanvasLayout& l) {
  if (l.rect) Canvas::fit(*l.rect);
  for (const Fitter& f : l.fitters)
    if (f.fitter->enabled()) f.fitter->apply();
  for (LayoutGroup* g : l.groups)
    if (g->enabled()) g->arrange();
}

void EventSystem::layout() {
  FrameStats::Timer timer(engine_.frameStats(), &FrameStats::Sample::layout);
  // A layout is a function of what `record` gathers; when that is as the last pass left it and
  // that pass changed nothing, another pass would change nothing either. (A pass that changed
  // something may not have settled: a fitter reads sizes that a group sets after it.)
  if (!skipSettledLayouts || !planned_ || plannedFor_ != engine_.shapeVersion()) plan();
  // After a change, the first pass moves something and leaves settled false. The next call runs
  // again, finds both snapshots equal and sets settled; the call after that skips the canvas. A
  // fresh plan starts unsettled, so its first pass runs in any case.
  for (CanvasLayout& l : layouts_) {
    if (skipSettledLayouts) {
      record(l, before_);
      if (l.settled && sameBits(before_, l.after)) continue;
    }
    layOut(l);
    ++layoutPasses_;
    if (skipSettledLayouts) {
      record(l, l.after);
      l.settled = sameBits(before_, l.after);
    }
  }
}

// The point is in canvas units and is mapped into each object's local space by the inverse of its
// matrix. A group that doesn't block raycasts hides its whole subtree, and a RectMask rejects
// points outside it for its children as well.
GameObject* EventSystem::raycast(Vec2 point) const {
  // Topmost first: later canvases, later children, children before their parent.
  std::function<GameObject*(GameObject&)> search = [&](GameObject& o) -> GameObject* {
    if (!o.activeInHierarchy()) return nullptr;
    if (auto* g = o.getComponent<CanvasGroup>(); g && !g->blocksRaycasts) return nullptr;
    const Vec2 local = matrixOf(o).inverse().apply(point);
    if (o.getComponent<RectMask>() && !rectOf(o).contains(local)) return nullptr;
    const auto& kids = o.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
      if (GameObject* hit = search(**it)) return hit;
    for (auto* g : o.getComponents<Graphic>())
      if (g->enabled() && g->raycastTarget && g->hitTest(local)) return &o;
    return nullptr;
  };
  const auto canvases = canvasesInOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (GameObject* hit = search(**it)) return hit;
  return nullptr;
}

Vec2 EventSystem::toCanvas(Vec2 pixels) const { return engine_.screen().screenToCanvas(pixels); }

bool EventSystem::isPointerOverUI(int pointerId) const {
  const Input& in = engine_.input();
  if (pointerId == mousePointerId) return raycast(toCanvas(in.mousePosition())) != nullptr;
  // A finger that isn't touching has no Touch, and the answer is then false.
  const Touch* t = in.touchByFinger(pointerId);
  return t && raycast(toCanvas(t->position)) != nullptr;
}

GameObject* EventSystem::currentSelected() const { return selected_.get(); }
void EventSystem::setSelected(GameObject* object) { selected_ = object; }

void EventSystem::update() {
  layout();
  const Input& in = engine_.input();
  for (const Touch& t : in.touches()) {
    const Vec2 at = toCanvas(t.position);
    switch (t.phase) {
      case TouchPhase::Began: pointerDown(t.fingerId, at); break;
      case TouchPhase::Moved: pointerMove(t.fingerId, at); break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended: pointerUp(t.fingerId, at); break;
      case TouchPhase::Cancelled:
        pointers_[t.fingerId].press = nullptr;  // a cancelled touch never clicks
        pointerUp(t.fingerId, at);
        break;
    }
  }
  // The mouse is one more pointer, under mousePointerId. Button down and up are tested separately,
  // so a click that begins and ends within one frame still gets both events.
  const Vec2 mouse = toCanvas(in.mousePosition());
  if (in.mouseButtonDown(MouseButton::Left)) pointerDown(mousePointerId, mouse);
  else if (in.mouseButton(MouseButton::Left) && pointers_.contains(mousePointerId)) pointerMove(mousePointerId, mouse);
  if (in.mouseButtonUp(MouseButton::Left)) pointerUp(mousePointerId, mouse);
  if (in.mouseScrollDelta() != Vec2{}) scroll(mouse, in.mouseScrollDelta());
}

// Press and drag handlers are searched for separately, so a button inside a scroll view can take
// the press while the scroll view waits for a drag. Pressing where nothing takes a press clears
// the selection.
void EventSystem::pointerDown(int id, Vec2 at) {
  Pointer p;
  p.pressPosition = p.last = at;
  GameObject* hit = raycast(at);
  p.press = findHandler(hit, wantsPress);
  p.drag = findHandler(hit, wantsDrag);
  p.inside = true;
  selected_ = p.press ? &p.press->gameObject() : nullptr;
  // Stored before the callback, so the pointer is already known while the control's code runs.
  pointers_[id] = p;
  if (auto* h = handlerOf(p.press.get())) h->onPointerDown({id, at, {}, at, {}, hit});
}

void EventSystem::pointerMove(int id, Vec2 at) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  const PointerEvent ev{id, at, at - p.last, p.pressPosition, {}, nullptr};
  p.last = at;
  // Distance is measured from the press, not from the last move: with a threshold of 18, two moves
  // of 10 units the same way start the drag on the second, at 20. That move sends both onBeginDrag
  // and onDrag.
  if (!p.dragging && p.drag && (at - p.pressPosition).length() > dragThreshold) {
    p.dragging = true;
    // A drag taken by another control (a scroll view under a button) ends the press unclicked.
    if (p.press && p.press != p.drag) {
      if (auto* h = handlerOf(p.press.get())) h->onPointerUp(ev);
      p.press = nullptr;
    }
    if (auto* h = handlerOf(p.drag.get())) h->onBeginDrag(ev);
  }
  if (p.dragging)
    if (auto* h = handlerOf(p.drag.get())) h->onDrag(ev);
  if (auto* h = handlerOf(p.press.get())) {
    // Inside means that a press here would reach the same control, so another control covering it
    // counts as leaving. Only changes are reported.
    const bool inside = findHandler(raycast(at), wantsPress) == p.press.get();
    if (inside != p.inside) {
      p.inside = inside;
      h->onPointerInside(ev, inside);
    }
  }
}

void EventSystem::pointerUp(int id, Vec2 at) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // Delivers the last stretch of movement first, so a drag ends where the finger lifted.
  if (at != it->second.last) pointerMove(id, at);
  // Working on a copy and erasing the entry first means the callbacks run with this pointer
  // already released.
  Pointer p = it->second;
  pointers_.erase(id);
  GameObject* hit = raycast(at);
  const PointerEvent ev{id, at, {}, p.pressPosition, {}, hit};
  if (auto* h = handlerOf(p.press.get())) {
    // The control's code may destroy the control, which is why the reference is tested and its
    // handler looked up again before the click.
    h->onPointerUp(ev);
    // A press that slid off its control does not click.
    if (p.press && findHandler(hit, wantsPress) == p.press.get())
      if (auto* again = handlerOf(p.press.get())) again->onPointerClick(ev);
  }
  if (p.dragging)
    if (auto* h = handlerOf(p.drag.get())) h->onEndDrag(ev);
}

void EventSystem::scroll(Vec2 at, Vec2 delta) {
  if (auto* h = handlerOf(findHandler(raycast(at), wantsScroll))) h->onScroll({mousePointerId, at, {}, at, delta, nullptr});
}

}  // namespace platform
