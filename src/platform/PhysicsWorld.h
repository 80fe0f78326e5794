#pragma once
// The engine's 2D physics world. It steps on the engine's fixed steps (so nothing moves at time
// scale 0), then tells the components of both objects about every contact that began in the step.

#include <cstdint>
#include <memory>

#include "platform/Math.h"

namespace platform {

class Engine;
struct WorldState;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vec2 gravity() const;
  void setGravity(Vec2 unitsPerSecondSquared);
  // Each fixed step is split into this many solver steps.
  int substeps = 1;
  int velocityIterations = 8;
  int positionIterations = 3;

  // One step of `seconds`: bodies follow teleported transforms, the world moves, transforms follow
  // the bodies, and the contacts that began are delivered.
  void step(float seconds);

  int bodyCount() const;
  uint64_t stepsTaken() const;
  WorldState& state() { return *state_; }

 private:
  Engine& engine_;
  std::unique_ptr<WorldState> state_;
};

}  // namespace platform
