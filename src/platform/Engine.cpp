/*
 * Keeps the scene's objects, turns changes in their state into component callbacks, runs the frame
 * and switches scenes. A component joins the update lists in componentAdded, refresh gives it
 * onCreate, onEnable and onDisable as its state changes, and runStarts and tick do the rest each
 * frame. Destroying only marks and queues; memory is freed in flushDestroyed, so raw pointers stay
 * valid while callbacks run. Component callbacks go through call, whose depth count, with inFrame_
 * and loading_, tells loadScene when a switch has to wait.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <unordered_set>

#include "platform/Assets.h"
#include "platform/AudioMixer.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/PictureRequests.h"
#include "platform/PreferenceStore.h"
#include "platform/Screen.h"
#include "platform/TaskScheduler.h"

namespace platform {
namespace {

// Rethrows the exception being handled to learn its type, so it may be called only from inside a
// catch block; with no exception in flight, the bare throw ends the program.
std::string exceptionText() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

// Empties a queue into a local vector before it is walked. Callbacks that queue more then write to
// the fresh member vector and cannot invalidate the loop.
template <class T>
std::vector<T> take(std::vector<T>& from) {
  std::vector<T> out;
  out.swap(from);
  return out;
}

}  // namespace

// Members are built in the order the class declares them. ui_, physics_ and audio_ therefore
// receive an Engine whose tasks_ and objects_ do not exist yet, and their constructors must not
// reach for those.
Engine::Engine(Services services)
    : services_(services),
      input_(std::make_unique<Input>()),
      screen_(std::make_unique<Screen>()),
      assets_(std::make_unique<Assets>(services.log)),
      ui_(std::make_unique<EventSystem>(*this)),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      localization_(std::make_unique<Localization>(services.log)),
      audio_(std::make_unique<AudioMixer>(*this)),
      pictures_(std::make_unique<PictureRequests>()),
      tasks_(std::make_unique<TaskScheduler>(*this)) {}

// Runs while the services and subsystems still exist, so the last onDisable and onDestroy can use
// them.
Engine::~Engine() { teardown(); }

// A callback that throws is logged with its component and the frame goes on: one faulty
// component must not take the game down.
template <class Callback>
void Engine::call(Component& component, Callback&& callback, const char* what) {
  // Above zero while any callback runs, nested ones included; loadScene reads it to decide whether
  // to wait.
  ++callbackDepth_;
  // Lowers the count in a destructor, so it stays balanced even if writing the log line throws.
  struct Leave {
    int& depth;
    ~Leave() { --depth; }
  } leave{callbackDepth_};
  try {
    callback(component);
  } catch (...) {
    log().write(std::string("(") + what + ") " + component.typeName() + " on " + component.gameObject().path() +
                ": " + exceptionText());
  }
}

// --- objects ----------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name, GameObject* parent) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), false));
  GameObject& object = *owned;
  objects_.push_back(std::move(owned));
  // Anything made under a template is a template too, and inactive, so componentAdded leaves its
  // components out of every update list.
  if (parent && parent->template_) {
    object.template_ = true;
    object.activeInHierarchy_ = false;
  }
  insertAt(object, parent, parent ? parent->children_.size() : roots_.size());
  if (parent) object.activeInHierarchy_ = object.activeSelf_ && parent->activeInHierarchy_;
  return object;
}

GameObject& Engine::createTemplate(std::string name) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), true));
  GameObject& object = *owned;
  objects_.push_back(std::move(owned));
  templateRoots_.push_back(&object);
  return object;
}

// The list that holds the object is worked out from parent_ and template_, so both must be right
// before this is called.
std::vector<GameObject*>& Engine::siblingsOf(GameObject& object) {
  return object.parent_ ? object.parent_->children_ : (object.template_ ? templateRoots_ : roots_);
}

// Only adds: an object that already sits in a list must be detached first. An index past the end
// is clamped, so 10 among 3 siblings becomes 3, the last place.
void Engine::insertAt(GameObject& object, GameObject* parent, std::size_t index) {
  ++shapeVersion_;
  object.parent_ = parent;
  std::vector<GameObject*>& siblings = siblingsOf(object);
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), &object);
}

void Engine::detach(GameObject& object) {
  ++shapeVersion_;
  // Must come before parent_ is cleared, since siblingsOf reads it; the other way round, a child
  // would be looked for among the roots and stay in its parent's list.
  std::erase(siblingsOf(object), &object);
  object.parent_ = nullptr;
}

// Copies depth first and records each original with its copy, objects and components alike, so
// that instantiate can redirect Refs of both kinds.
GameObject* Engine::copySubtree(const GameObject& original, GameObject* parent,
                                std::vector<std::pair<const Object*, Object*>>& map) {
  GameObject& copy = createObject(original.name_, parent);
  copy.tag_ = original.tag_;
  copy.activeSelf_ = original.activeSelf_;
  // createObject worked out the activity before activeSelf_ was copied, so it is worked out again
  // here. Children are copied later and build on this value.
  copy.activeInHierarchy_ = !copy.template_ && copy.activeSelf_ && (parent ? parent->activeInHierarchy_ : true);
  map.emplace_back(&original, &copy);
  for (const auto& component : original.components_) {
    if (component->destroyPending_) continue;
    auto cloned = component->cloneComponent();
    map.emplace_back(component.get(), cloned.get());
    copy.attach(std::move(cloned));
  }
  for (const GameObject* child : original.children_) copySubtree(*child, &copy, map);
  return &copy;
}

GameObject& Engine::instantiate(const GameObject& original, GameObject* parent) {
  beginCreationBatch();
  std::vector<std::pair<const Object*, Object*>> map;
  std::vector<RefBase*> refs;
  GameObject* copy;
  {
    // Every Ref copied along with the components is collected, then moved into the copy.
    RefCollector collector(refs);
    copy = copySubtree(original, parent, map);
  }
  // Sorted by the original's address for the binary search below. The null second member sorts
  // before any copy, so lower_bound lands on the target's own entry if there is one.
  std::sort(map.begin(), map.end());
  for (RefBase* ref : refs) {
    const Object* target = ref->targetObject();
    auto it = std::lower_bound(map.begin(), map.end(), std::pair<const Object*, Object*>{target, nullptr});
    if (target && it != map.end() && it->first == target) ref->retarget(it->second);
  }
  // The batch closes only after the Refs are redirected, so onCreate in the copies already sees
  // the copied targets. Inside an outer batch, creation waits for that one to end.
  endCreationBatch();
  return *copy;
}

void Engine::beginCreationBatch() { ++batchDepth_; }

void Engine::endCreationBatch() {
  // Batches nest: only the outermost end goes on, going from 1 to 0, while 2 to 1 returns. An end
  // without a beginning does nothing.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  auto made = take(batch_);
  // All flags are cleared before the first refresh. Otherwise an onCreate that activates another
  // object of the batch would find its components still held back by batched_.
  for (Component* c : made) c->batched_ = false;
  for (Component* c : made) refresh(*c);
}

void Engine::componentAdded(Component& component) {
  ++shapeVersion_;
  if (component.owner_->template_) return;  // templates stay inert
  components_.push_back(&component);
  if (!(component.idle_ & Component::idleFixedUpdate)) fixedUpdating_.push_back(&component);
  if (!(component.idle_ & Component::idleUpdate)) updating_.push_back(&component);
  if (!(component.idle_ & Component::idleLateUpdate)) lateUpdating_.push_back(&component);
  // In a batch the component is listed for updates but gets no callback yet; refresh turns it away
  // until batched_ is cleared.
  if (batchDepth_ > 0) {
    component.batched_ = true;
    batch_.push_back(&component);
  } else {
    refresh(component);
  }
}

// Brings a component's notifications in line with its state: created once it is first active,
// enabled while enabled on an active object, disabled when that ends. Callbacks can change the
// state again, so each step looks afresh.
void Engine::refresh(Component& c) {
  GameObject& o = *c.owner_;
  if (c.batched_ || o.template_ || c.destroyPending_ || o.destroyPending_) return;
  if (o.activeInHierarchy_ && !c.created_) {
    // Set before the call, because onCreate may change the object's activity and lead back into
    // refresh; a second onCreate is ruled out that way.
    c.created_ = true;
    call(c, [](Component& x) { x.onCreate(); }, "onCreate");
  }
  if (c.destroyPending_ || o.destroyPending_) return;  // onCreate destroyed it
  // Worked out after onCreate, which may have disabled the component or its object.
  const bool shouldBeEnabled = c.enabled_ && o.activeInHierarchy_;
  if (shouldBeEnabled && !c.notifiedEnabled_) {
    c.notifiedEnabled_ = true;
    // Queued once, even if the component is disabled and enabled again before its start;
    // startQueued_ stays set until runStarts takes it out.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(&c);
    }
    call(c, [](Component& x) { x.onEnable(); }, "onEnable");
  } else if (!shouldBeEnabled && c.notifiedEnabled_) {
    c.notifiedEnabled_ = false;
    call(c, [](Component& x) { x.onDisable(); }, "onDisable");
  }
}

// Parents come before their children in the result, and hierarchyChanged relies on that.
void Engine::collectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
  out.push_back(&root);
  for (GameObject* child : root.children_) collectSubtree(*child, out);
}

void Engine::hierarchyChanged(GameObject& object) {
  if (object.template_) return;
  ++shapeVersion_;
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  std::vector<GameObject*> changed;
  // First pass: only flags change. The parent's flag is already up to date when a child reads it:
  // switch a parent off, and a child with activeSelf_ true gets true && false. Callbacks wait for
  // the second pass, so they see the whole subtree settled.
  for (GameObject* o : subtree) {
    const bool active = o->activeSelf_ && (o->parent_ ? o->parent_->activeInHierarchy_ : true);
    if (active != o->activeInHierarchy_) {
      o->activeInHierarchy_ = active;
      changed.push_back(o);
    }
  }
  if (changed.empty()) return;
  bool anyDeactivated = false;
  for (GameObject* o : changed) {
    anyDeactivated |= !o->activeInHierarchy_;
    // Goes by index and reads the size afresh, since a callback may add components to this object
    // and move the vector's storage.
    for (std::size_t i = 0; i < o->components_.size(); ++i) refresh(*o->components_[i]);
  }
  // Tasks end with their object's activity.
  if (anyDeactivated)
    tasks_->stopWhere([](const Component& c) { return !c.gameObject().activeInHierarchy(); });
}

// Visits roots and their subtrees in hierarchy order (pre-order), skipping inactive subtrees
// unless asked, until `visit` returns true; gives the object it stopped at.
template <class Visit>
GameObject* Engine::walk(bool includeInactive, Visit&& visit) const {
  // Filled in reverse so that the first root is on top. With roots A and B, and C and D under A,
  // the order is A, C, D, B.
  std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    // Skipped before its children are pushed, which leaves out the whole subtree.
    if (!includeInactive && !o->activeInHierarchy_) continue;
    if (visit(*o)) return o;
    stack.insert(stack.end(), o->children_.rbegin(), o->children_.rend());
  }
  return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  return walk(false, [tag](const GameObject& o) { return o.tag_ == tag; });
}

GameObject* Engine::findWithTagIncludingInactive(std::string_view tag) const {
  return walk(true, [tag](const GameObject& o) { return o.tag_ == tag; });
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  walk(false, [&](GameObject& o) {
    if (o.tag_ == tag) out.push_back(&o);
    // Never stops the walk, so every active match is gathered.
    return false;
  });
  return out;
}

GameObject* Engine::find(std::string_view nameOrPath) const {
  // The slash is simply dropped, so "/Menu" is searched like "Menu", at any depth and not just
  // among the roots.
  if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);
  if (nameOrPath.empty()) return nullptr;
  const auto slash = nameOrPath.find('/');
  if (slash == std::string_view::npos)
    return walk(false, [nameOrPath](const GameObject& o) { return o.name_ == nameOrPath; });
  // "HUDCanvas/Settings" splits into the root name "HUDCanvas" and the rest "Settings". Roots
  // sharing a name are tried in turn until one leads to an active object.
  const std::string_view rootName = nameOrPath.substr(0, slash);
  for (GameObject* root : roots_)
    if (root->name_ == rootName)
      if (GameObject* found = root->find(nameOrPath.substr(slash + 1)); found && found->activeInHierarchy_)
        return found;
  return nullptr;
}

// --- destroying -------------------------------------------------------------------------------

void Engine::destroyLater(GameObject& object) {
  if (object.destroyPending_) return;
  ++shapeVersion_;
  std::vector<GameObject*> subtree;
  collectSubtree(object, subtree);
  // The whole subtree is marked at once, so starts and updates skip it from here on, but only its
  // top is queued. Its onDisable and onDestroy wait for flushDestroyed.
  for (GameObject* o : subtree) o->destroyPending_ = true;
  destroyQueue_.push_back(&object);
}

void Engine::destroyLater(Component& component) {
  // A component of a dying object needs no entry of its own; it goes with the object.
  if (component.destroyPending_ || component.owner_->destroyPending_) return;
  component.destroyPending_ = true;
  component.owner_->componentsChanged();
  ++shapeVersion_;
  componentDestroyQueue_.push_back(&component);
}

void Engine::flushDestroyed() {
  // onDisable and onDestroy may destroy more, which lands in the emptied queues and is handled in
  // another round.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto objects = take(destroyQueue_);
    auto lone = take(componentDestroyQueue_);
    ++shapeVersion_;

    // An object destroyed after one of its children is queued twice; take each once.
    std::vector<GameObject*> dying;
    for (GameObject* o : objects) {
      // Gathered again instead of relying on destroyPending_, so children added after destroyLater
      // go too.
      std::vector<GameObject*> subtree;
      collectSubtree(*o, subtree);
      for (GameObject* d : subtree)
        if (!d->freeing_) {
          d->freeing_ = true;
          dying.push_back(d);
        }
    }
    std::vector<Component*> ending;
    for (GameObject* o : dying)
      for (auto& c : o->components_) ending.push_back(c.get());
    // A component queued alone whose object is dying as well is already in the list through its
    // owner; adding it again would repeat its callbacks.
    for (Component* c : lone)
      if (!c->owner_->freeing_) ending.push_back(c);

    for (Component* c : ending) {
      c->freeing_ = true;
      c->destroyPending_ = true;
      c->owner_->componentsChanged();
    }
    // Every onDisable runs before the first onDestroy, across all the dying objects.
    for (Component* c : ending)
      if (c->notifiedEnabled_) {
        c->notifiedEnabled_ = false;
        call(*c, [](Component& x) { x.onDisable(); }, "onDisable");
      }
    // A component that was never active had no onCreate and so gets no onDestroy.
    for (Component* c : ending)
      if (c->created_) call(*c, [](Component& x) { x.onDestroy(); }, "onDestroy");
    tasks_->stopWhere([](const Component& c) { return c.freeing_; });

    // From here on, raw pointers are removed first and the owners freed last; the tests read
    // freeing_ from the components, which must still exist.
    std::erase_if(components_, [](Component* c) { return c->freeing_; });
    for (auto* list : {&fixedUpdating_, &updating_, &lateUpdating_})
      std::erase_if(*list, [](Component* c) { return c->freeing_; });
    std::erase_if(startQueue_, [](Component* c) { return c->freeing_; });
    std::erase_if(batch_, [](Component* c) { return c->freeing_; });
    for (Component* c : lone)
      if (GameObject* owner = c->owner_; !owner->freeing_) {
        owner->componentsChanged();
        std::erase_if(owner->components_, [c](auto& p) { return p.get() == c; });  // frees c
      }
    // Only the top of a dying subtree is unlinked, from a parent or root list that lives on. Below
    // it, the parents' child lists go along with them.
    for (GameObject* o : objects)
      if (!o->parent_ || !o->parent_->freeing_) detach(*o);
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->freeing_; });
  }
}

// --- frame loop -------------------------------------------------------------------------------

void Engine::addFixedStepHook(std::function<void(float)> hook) { fixedHooks_.push_back(std::move(hook)); }

void Engine::runStarts() {
  // Repeats until the queue is empty, so components made or enabled inside an onStart start in the
  // same call.
  while (!startQueue_.empty()) {
    for (Component* c : take(startQueue_)) {
      // Cleared before the checks: a component skipped because it is disabled can then be queued
      // again by refresh when it is next enabled.
      c->startQueued_ = false;
      if (c->started_ || !c->notifiedEnabled_ || c->destroyPending_ || c->owner_->destroyPending_) continue;
      c->started_ = true;
      call(*c, [](Component& x) { x.onStart(); }, "onStart");
    }
  }
}

void Engine::callComponent(Component& component, const std::function<void(Component&)>& callback, const char* what) {
  call(component, callback, what);
}

// Calls a per-frame callback on every started, enabled component of an active object, in creation
// order. Components made during the pass wait for the next one.
template <class Callback>
void Engine::tick(std::vector<Component*>& list, Callback&& callback, const char* what) {
  // Read once, with access by index, because callbacks may append to the list and move its
  // storage. Entries are not removed during a pass, as that is left to flushDestroyed.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (c->started_ && c->notifiedEnabled_ && !c->destroyPending_ && !c->owner_->destroyPending_)
      call(*c, callback, what);
  }
}

void Engine::frame(float deltaSeconds) {
  inFrame_ = true;
  // The frame's saves are made once, at its end, however it ends.
  struct SavesGathered {
    PreferenceStore& store;
    explicit SavesGathered(PreferenceStore& s) : store(s) { store.beginGatheringSaves(); }
    ~SavesGathered() { store.endGatheringSaves(); }
    SavesGathered(const SavesGathered&) = delete;
    SavesGathered& operator=(const SavesGathered&) = delete;
  } gathered(prefs());
  frameStats_.beginFrame();
  // A NaN, infinite or negative step would spoil every clock below, so it counts as no time.
  if (!std::isfinite(deltaSeconds) || deltaSeconds < 0) deltaSeconds = 0;
  FrameTime& t = time_;
  ++t.frameCount;
  t.realtimeSinceStartup += deltaSeconds;
  // With maximumDeltaTime 0.1 and timeScale 0.5, a stall of 2 seconds adds 2 to
  // realtimeSinceStartup, 0.1 to unscaledTime and 0.05 to time.
  const float capped = std::min(deltaSeconds, t.maximumDeltaTime);
  // A negative or non-finite scale counts as 0, which pauses scaled time and never runs it
  // backwards.
  const float scale = std::isfinite(t.timeScale) ? std::max(0.0f, t.timeScale) : 0.0f;
  t.unscaledDeltaTime = capped;
  t.unscaledTime += capped;
  // Sound goes on in real time, stalls and a paused match included.
  audio_->advance(deltaSeconds);
  t.deltaTime = capped * scale;
  t.time += t.deltaTime;
  input_->beginFrame();
  if (devKeys && input_->keyWentDown(Key::F3)) frameStats_.overlayShown = !frameStats_.overlayShown;
  // The string table is read from wherever the assets were set to by the first frame.
  if (!localization_->isInitialized()) {
    if (localization_->tableFile().empty()) localization_->setTableFile(assets_->root() / "strings" / "LocalizationTable.csv");
    localization_->update();
  }
  // What was made last frame starts before its first physics step, so that it can set up what
  // the step uses (a flipper's motor).
  runStarts();

  // What is left below one step carries over: with fixedDeltaTime 0.02, a frame of 0.05 runs two
  // steps and keeps 0.01.
  fixedAccumulator_ += t.deltaTime;
  for (int step = 0; fixedAccumulator_ >= t.fixedDeltaTime && t.fixedDeltaTime > 0; ++step) {
    // Reached only if another whole step is still due after the limit. With a limit of 8 and steps
    // of 0.02, 0.25 piled up runs 0.16 and drops the other 0.09, so slow frames cannot build up an
    // ever longer backlog.
    if (step == maxFixedStepsPerFrame) {
      fixedAccumulator_ = 0;
      break;
    }
    fixedAccumulator_ -= t.fixedDeltaTime;
    for (auto& hook : fixedHooks_) hook(t.fixedDeltaTime);
    tick(fixedUpdating_, [](Component& x) { x.onFixedUpdate(); }, "onFixedUpdate");
    FrameStats::Timer timer(frameStats_, &FrameStats::Sample::physics);
    physics_->step(t.fixedDeltaTime);
  }
  runStarts();
  ui_->update();
  runStarts();  // click handlers may have made objects
  tick(updating_, [](Component& x) { x.onUpdate(); }, "onUpdate");
  tasks_->resumeDue();
  tick(lateUpdating_, [](Component& x) { x.onLateUpdate(); }, "onLateUpdate");

  flushDestroyed();
  const uint64_t loadsBefore = sceneLoads_;
  if (!pendingScene_.empty()) {
    // Emptied before the load, so a loadScene made while the new scene is being built is kept for
    // the end of the next frame.
    const std::string name = std::exchange(pendingScene_, std::string{});
    asyncLoad_.reset();  // a direct load replaces a background one
    performSceneLoad(name);
  } else {
    advanceAsyncLoad();
  }
  // A scene loaded just now is drawn before the next frame begins: its objects start here, so
  // that what they hide or lay out in their start is never seen for a frame undone.
  if (sceneLoads_ != loadsBefore) runStarts();
  frameStats_.endLogic();
  inFrame_ = false;
}

// --- scenes -----------------------------------------------------------------------------------

void Engine::registerScene(std::string name, SceneDefinition definition) {
  scenes_[std::move(name)] = std::move(definition);
}

void Engine::registerScene(std::string name, std::function<void(Engine&)> build) {
  registerScene(std::move(name), SceneDefinition{std::move(build), {}});
}

bool Engine::hasScene(std::string_view name) const { return scenes_.contains(std::string(name)); }

bool Engine::loadScene(std::string_view name) {
  if (!hasScene(name)) {
    log().write("Scene '" + std::string(name) + "' couldn't be loaded: no scene of that name is registered.");
    return false;
  }
  // Objects must not vanish under a running callback: only a load from outside happens at once.
  if (inFrame_ || loading_ || callbackDepth_ > 0) {
    // A later request in the same frame replaces an earlier one.
    pendingScene_ = std::string(name);
  } else {
    performSceneLoad(std::string(name));
  }
  return true;
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(std::string_view name) {
  if (!hasScene(name)) {
    log().write("Scene '" + std::string(name) + "' couldn't be loaded: no scene of that name is registered.");
    return nullptr;
  }
  // Replaces any background load still running; the earlier handle stays readable but never
  // becomes done.
  asyncLoad_ = std::make_shared<SceneLoad>();
  asyncLoad_->name_ = std::string(name);
  return asyncLoad_;
}

// Runs at the end of a frame: one preload step per frame, then 0.9 and waiting, then the switch
// at the end of a later frame so that 0.9 is seen by the loading screen at least once.
void Engine::advanceAsyncLoad() {
  if (!asyncLoad_) return;
  SceneLoad& load = *asyncLoad_;
  const SceneDefinition& definition = scenes_.at(load.name_);
  const std::size_t steps = definition.preload.size();
  // 0 means still preloading. It cannot be mistaken for a real frame, as frameCount is raised
  // before this runs.
  if (load.readyFrame_ == 0) {
    if (load.stepsDone_ < steps) {
      try {
        definition.preload[load.stepsDone_]();
      } catch (...) {
        log().write("Scene '" + load.name_ + "': preload step failed: " + exceptionText());
      }
      // A step that threw counts as done too, so one failure does not hold up the load.
      ++load.stepsDone_;
    }
    // Three steps give 0.3, 0.6 and 0.9; with none, 0.9 is reached at once.
    load.progress_ = steps == 0 ? 0.9f : 0.9f * static_cast<float>(load.stepsDone_) / static_cast<float>(steps);
    if (load.stepsDone_ >= steps) load.readyFrame_ = time_.frameCount;
    return;
  }
  if (!load.allowSceneActivation || time_.frameCount <= load.readyFrame_) return;
  // Taken out before the switch, so a loadSceneAsync made by the new scene's builder is not lost.
  // The local pointer keeps the load alive even if its caller let go of it.
  auto keep = std::exchange(asyncLoad_, nullptr);
  performSceneLoad(keep->name_);
  keep->progress_ = 1.0f;
  keep->done_ = true;
}

void Engine::performSceneLoad(const std::string& name) {
  const SceneDefinition& definition = scenes_.at(name);
  // Makes a loadScene called from an onDestroy or from the builder wait instead of starting a
  // second load inside this one.
  loading_ = true;
  // survives_ is looked at on roots only; a marked child goes with its root.
  for (GameObject* root : std::vector<GameObject*>(roots_))
    if (!root->survives_) destroyLater(*root);
  for (GameObject* root : std::vector<GameObject*>(templateRoots_)) destroyLater(*root);
  // The old scene is gone before activeScene_ changes, so its onDestroy callbacks still read the
  // old name.
  flushDestroyed();
  activeScene_ = name;
  ++sceneLoads_;
  beginCreationBatch();
  try {
    definition.build(*this);
  } catch (...) {
    // What the builder made before it threw stays, and is created when the batch ends below.
    log().write("Scene '" + name + "': building failed: " + exceptionText());
  }
  endCreationBatch();
  loading_ = false;
}

// --- application ------------------------------------------------------------------------------

void Engine::sendApplicationPause(bool paused) {
  // Walks a copy, since a callback may add components to components_.
  for (Component* c : std::vector<Component*>(components_))
    if (c->notifiedEnabled_ && !c->freeing_) call(*c, [paused](Component& x) { x.onApplicationPause(paused); }, "onApplicationPause");
}

void Engine::sendApplicationFocus(bool focused) {
  for (Component* c : std::vector<Component*>(components_))
    if (c->notifiedEnabled_ && !c->freeing_) call(*c, [focused](Component& x) { x.onApplicationFocus(focused); }, "onApplicationFocus");
}

void Engine::teardown() {
  // Callbacks may make new objects while the last ones go; a few rounds settle that.
  for (int round = 0; round < 8 && !(roots_.empty() && templateRoots_.empty()); ++round) {
    // Unlike a scene load, this takes the surviving roots too.
    for (GameObject* root : std::vector<GameObject*>(roots_)) destroyLater(*root);
    for (GameObject* root : std::vector<GameObject*>(templateRoots_)) destroyLater(*root);
    flushDestroyed();
  }
  // Anything still left after eight rounds is freed without callbacks. The lists of raw pointers
  // are emptied before the objects they point into.
  components_.clear();
  fixedUpdating_.clear();
  updating_.clear();
  lateUpdating_.clear();
  startQueue_.clear();
  roots_.clear();
  templateRoots_.clear();
  objects_.clear();
  // Comes after the rounds because flushDestroyed uses tasks_ to stop the tasks of dying
  // components.
  tasks_.reset();
}

}  // namespace platform
