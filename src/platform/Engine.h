#pragma once
// The engine: owns the scene objects, runs the frame loop, loads scenes, schedules tasks and
// hands out the services (log, clock, random, preferences) that components use.
//
// One frame, in order:
//   1. time advances and the queued input becomes this frame's; onStart for every component that
//      has not had it yet;
//   2. fixed steps for the scaled time that has piled up: fixed-step hooks, onFixedUpdate, then
//      the physics world's step and its contacts;
//   3. onStart again, for what the fixed steps made;
//   4. the UI lays out and handles pointers (clicks, drags), then onUpdate;
//   5. waiting tasks resume;
//   6. onLateUpdate;
//   7. destroyed objects and components go (onDisable, onDestroy), then a requested scene load.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/FrameStats.h"
#include "platform/FrameTime.h"
#include "platform/GameObject.h"
#include "platform/Task.h"

namespace platform {

class Assets;
class AudioMixer;
class Clock;
class EventSystem;
class Input;
class Localization;
class Log;
class PhysicsWorld;
class PictureRequests;
class PreferenceStore;
class Random;
class Screen;
class TaskScheduler;

struct Services {
  Log& log;
  Clock& clock;
  Random& random;
  PreferenceStore& prefs;
};

// A scene is built by code: a builder makes its objects. Preload steps (reading files, making
// textures) run one per frame before the switch when the scene is loaded in the background.
struct SceneDefinition {
  std::function<void(Engine&)> build;
  std::vector<std::function<void()>> preload;
};

// A background scene load. Progress rises to 0.9 while preloading; 0.9 means ready and waiting
// for `allowSceneActivation`; the switch happens at the end of a later frame and then isDone.
class SceneLoad {
 public:
  const std::string& sceneName() const { return name_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class Engine;
  std::string name_;
  std::size_t stepsDone_ = 0;
  uint64_t readyFrame_ = 0;
  float progress_ = 0.0f;
  bool done_ = false;
};

class Engine {
 public:
  explicit Engine(Services services);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& log() const { return services_.log; }
  Clock& clock() const { return services_.clock; }
  Random& random() const { return services_.random; }
  PreferenceStore& prefs() const { return services_.prefs; }
  Input& input() const { return *input_; }
  Screen& screen() const { return *screen_; }
  Assets& assets() const { return *assets_; }
  EventSystem& ui() const { return *ui_; }
  PhysicsWorld& physics() const { return *physics_; }
  Localization& localization() const { return *localization_; }
  AudioMixer& audio() const { return *audio_; }
  // Pictures of a scene to make before it is shown.
  PictureRequests& pictures() const { return *pictures_; }

  // --- objects ---
  // A new object at the end of the roots, or as the last child of `parent`.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // An inert object outside the scene: never updated or found, only copied by instantiate.
  // Templates belong to the scene being built and go with it.
  GameObject& createTemplate(std::string name);
  // Copies `original` and its subtree, every component with its configuration, as the last child
  // of `parent` (or a root). Refs inside the copied subtree point to the copies; Refs to
  // anything outside stay as they were. The copies are created at once if active.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Several objects and components made inside a batch are created together when it ends, so
  // their onCreate can find each other. Scene builds and instantiate run in one.
  void beginCreationBatch();
  void endCreationBatch();

  const std::vector<GameObject*>& roots() const { return roots_; }
  // Counts changes of the scene's shape: objects made, moved, reordered, activated or destroyed,
  // components added or destroyed. What is worked out from the shape alone (the layout's list of
  // groups and fitters) is kept while the count stays.
  uint64_t shapeVersion() const { return shapeVersion_; }
  void shapeChanged() { ++shapeVersion_; }
  // First object with the tag, in hierarchy order, among active objects only.
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  // Same, inactive objects included (scripts and tools; the game uses the active forms).
  GameObject* findWithTagIncludingInactive(std::string_view tag) const;
  // An active object by name, or by a path of names from a root: "HUDCanvas/Settings" (a leading
  // "/" is allowed). Only objects active in the hierarchy are found.
  GameObject* find(std::string_view nameOrPath) const;

  // --- frame loop ---
  void frame(float deltaSeconds);
  bool inFrame() const { return inFrame_; }
  FrameTime& time() { return time_; }
  const FrameTime& time() const { return time_; }
  // What the frames spent on logic, physics, layout and drawing; F3 with the development keys
  // shows the last second of it over the game.
  FrameStats& frameStats() { return frameStats_; }
  // A fixed-step hook runs every fixed step before the components' onFixedUpdate.
  void addFixedStepHook(std::function<void(float)> hook);
  // At most this many fixed steps per frame; the rest of a long frame is dropped.
  int maxFixedStepsPerFrame = 8;

  // --- scenes ---
  void registerScene(std::string name, SceneDefinition definition);
  void registerScene(std::string name, std::function<void(Engine&)> build);
  bool hasScene(std::string_view name) const;
  // Loads at the end of the current frame, or at once when called from outside the frame loop
  // and every callback (start-up, tests). Every object not marked to survive is destroyed first.
  // An unknown name logs one line and changes nothing.
  bool loadScene(std::string_view name);
  std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name);
  const std::string& activeSceneName() const { return activeScene_; }

  // --- application ---
  void sendApplicationPause(bool paused);
  void sendApplicationFocus(bool focused);
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // The development keys of the game (pause, shake, relaunch, skip a level) answer only when set:
  // on a desktop every player has a keyboard.
  bool devKeys = false;

  TaskScheduler& tasks() { return *tasks_; }
  // Runs one callback of `component` as the frame loop does: a throw is logged, and scene loads
  // asked for inside wait for the end of the frame. For platform services that call components.
  void callComponent(Component& component, const std::function<void(Component&)>& callback, const char* what);

 private:
  friend class GameObject;
  friend class Component;

  // Lifecycle plumbing used by GameObject and Component.
  void componentAdded(Component& component);
  void refresh(Component& component);
  void hierarchyChanged(GameObject& object);
  void destroyLater(GameObject& object);
  void destroyLater(Component& component);
  void detach(GameObject& object);
  void insertAt(GameObject& object, GameObject* parent, std::size_t index);

  std::vector<GameObject*>& siblingsOf(GameObject& object);
  template <class Callback>
  void call(Component& component, Callback&& callback, const char* what);
  template <class Callback>
  void tick(std::vector<Component*>& list, Callback&& callback, const char* what);
  void runStarts();
  void flushDestroyed();
  void performSceneLoad(const std::string& name);
  void advanceAsyncLoad();
  void teardown();
  void collectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
  template <class Visit>
  GameObject* walk(bool includeInactive, Visit&& visit) const;
  GameObject* copySubtree(const GameObject& original, GameObject* parent, std::vector<std::pair<const Object*, Object*>>& map);

  Services services_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Screen> screen_;
  std::unique_ptr<Assets> assets_;
  std::unique_ptr<EventSystem> ui_;
  std::unique_ptr<PhysicsWorld> physics_;
  std::unique_ptr<Localization> localization_;
  std::unique_ptr<AudioMixer> audio_;
  std::unique_ptr<PictureRequests> pictures_;
  FrameTime time_;
  FrameStats frameStats_;
  std::unique_ptr<TaskScheduler> tasks_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // every object, templates included
  std::vector<GameObject*> roots_;
  std::vector<Component*> components_;                // creation order, the update order
  // The same, less those whose fixed update, update or late update is the default that does
  // nothing.
  std::vector<Component*> fixedUpdating_, updating_, lateUpdating_;
  std::vector<Component*> startQueue_;
  std::vector<Component*> batch_;
  int batchDepth_ = 0;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::function<void(float)>> fixedHooks_;
  double fixedAccumulator_ = 0.0;
  std::unordered_map<std::string, SceneDefinition> scenes_;
  std::string activeScene_;
  uint64_t sceneLoads_ = 0;
  uint64_t shapeVersion_ = 0;
  std::string pendingScene_;
  std::shared_ptr<SceneLoad> asyncLoad_;
  std::vector<GameObject*> templateRoots_;
  bool inFrame_ = false;
  bool loading_ = false;
  int callbackDepth_ = 0;
  bool quitRequested_ = false;
};

}  // namespace platform
