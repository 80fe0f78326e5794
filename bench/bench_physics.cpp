// The match's physics and frame loop on real tables.
//  - BM_TableStep: one physics step (1/120 s) of a full table while the ball is in play, the
//    flippers swinging; contacts are delivered as in the game.
//  - BM_MinuteOfPlay: one simulated minute of a headless match, 3600 frames of 1/60 s with physics
//    and every component (no drawing), the ball relaunched whenever it drains.

#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <cmath>

#include "content/Scenes.h"
#include "match/GameManager.h"
#include "platform/Clock.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/HingeJoint2D.h"
#include "platform/Log.h"
#include "platform/PhysicsWorld.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "profile/Profile.h"

namespace {

struct Match : BenchEngine {
  pinrise::GameManager* manager = nullptr;

  explicit Match(int level) {
    log.startCapture(false);
    // Past the first-match lesson, so the ball is launched at once.
    pinrise::profile::Profile(*prefs).set(pinrise::profile::keys::tutorialStep, 6);
    pinrise::content::registerScenes(engine);
    engine.loadScene("Level" + std::to_string(level));
    engine.frame(1.0f / 60);
    manager = engine.findWithTag("GameManager")->getComponent<pinrise::GameManager>();
    manager->livesLeft = 1e6f;
  }
};

void BM_TableStep(benchmark::State& state) {
  Match m(static_cast<int>(state.range(0)));
  auto* ball = m.engine.findWithTag("Ball")->getComponent<platform::Rigidbody2D>();
  std::vector<platform::HingeJoint2D*> pins;
  for (auto* p : m.engine.findAllWithTag("Pin")) pins.push_back(p->getComponent<platform::HingeJoint2D>());
  m.manager->launchBall(0);
  for (int i = 0; i < 60; ++i) m.engine.frame(1.0f / 60);
  int n = 0;
  for (auto _ : state) {
    // Swing the flippers every half second and keep the ball moving through the table.
    if (++n % 60 == 0)
      for (auto* p : pins) {
        auto motor = p->motor();
        motor.motorSpeed = -motor.motorSpeed;
        p->setMotor(motor);
      }
    if (ball->position().y < 12 || n % 600 == 0) {
      ball->setPosition({54, 100 + static_cast<float>(n % 7) * 8});
      ball->setVelocity({std::sin(static_cast<float>(n)) * 200, 150});
    }
    m.engine.physics().step(1.0f / 120);
  }
}
BENCHMARK(BM_TableStep)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_MinuteOfPlay(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Match m(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    for (int i = 0; i < 3600; ++i) m.engine.frame(1.0f / 60);
  }
}
BENCHMARK(BM_MinuteOfPlay)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace
