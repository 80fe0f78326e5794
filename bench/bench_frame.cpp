// One frame of the engine over a busy scene: 2,000 active components on 200 objects, a quarter of
// them keeping a task suspended (waiting game seconds, real seconds, a frame or a condition).

#include <benchmark/benchmark.h>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"

namespace {

class Ticker : public platform::Behaviour<Ticker> {
 public:
  int waitKind = -1;  // -1: no task
  float counter = 0;

 protected:
  void onStart() override {
    if (waitKind >= 0) startTask(loop());
  }
  void onUpdate() override { counter += engine().time().deltaTime; }

 private:
  platform::Task loop() {
    for (;;) {
      switch (waitKind) {
        case 0: co_await platform::waitSeconds(3600); break;
        case 1: co_await platform::waitRealSeconds(3600); break;
        case 2: co_await platform::waitWhile([this] { return counter >= 0; }); break;
        default: co_await platform::nextFrame(); break;
      }
    }
  }
};

void BM_Frame(benchmark::State& state) {
  platform::Log log;
  log.startCapture(false);
  platform::FakeClock clock;
  platform::Random random(1);
  auto prefs = platform::PreferenceStore::inMemory(log);
  platform::Engine engine({log, clock, random, *prefs});
  int tasks = 0;
  for (int o = 0; o < 200; ++o) {
    auto& object = engine.createObject("Object" + std::to_string(o));
    for (int c = 0; c < 10; ++c) {
      auto& ticker = object.addComponent<Ticker>();
      if (c < 2 || (c == 2 && o % 2 == 0)) ticker.waitKind = tasks++ % 4;
    }
  }
  engine.frame(1.0f / 60.0f);  // starts everything
  state.counters["components"] = 2000;
  state.counters["tasks"] = static_cast<double>(tasks);
  for (auto _ : state) engine.frame(1.0f / 60.0f);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
