// A change of level through the game's own path (Level1 cleared, GameManager::loadNextScene to
// Level2), drawn offscreen at 1080 x 1920: the worst frame from a second before the change to half a
// second after it (the clear's fade included), and what the frame showing the new level rasterized. Arg 1: the next level's
// pictures made ahead while Level1 plays, as the game does; arg 0: that wish dropped, so the new
// level's first frame rasterizes them itself.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "content/Scenes.h"
#include "match/GameManager.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/PictureRequests.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "profile/Profile.h"

namespace {

// Clears the level from inside the frame loop, as the win zone does: the new scene is built at
// the end of that frame and drawn in it.
class ClearNow : public platform::Behaviour<ClearNow> {
 protected:
  void onUpdate() override {
    if (auto* gm = gameObject().getComponent<pinrise::GameManager>(); gm && !done_) gm->loadNextScene();
    done_ = true;
  }

 private:
  bool done_ = false;
};

struct Match {
  platform::Log log;
  platform::FakeClock clock;
  platform::Random random{7};
  std::unique_ptr<platform::PreferenceStore> prefs = platform::PreferenceStore::inMemory(log);
  platform::Engine engine{{log, clock, random, *prefs}};
  std::unique_ptr<platform::Renderer> renderer;

  Match() {
    log.startCapture(false);
    pinrise::profile::Profile(*prefs).set(pinrise::profile::keys::tutorialStep, 6);
    std::string error;
    engine.assets().fonts().load({engine.assets().root() / "fonts"}, error);
    renderer = platform::Renderer::offscreen(1080, 1920, log, error);
    pinrise::content::registerScenes(engine);
    engine.loadScene("Startup");
    for (int i = 0; i < 3; ++i) frame();
    engine.loadScene("Level1");
  }
  double frame() {
    const auto start = std::chrono::steady_clock::now();
    engine.frame(1.0f / 60);
    renderer->render(engine);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
};

void BM_LevelChange(benchmark::State& state) {
  const bool ahead = state.range(0) != 0;
  double worst = 0, changeRasters = 0, changeFrame = 0, framesToPrepare = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Match m;
    m.frame();
    if (!ahead) m.engine.pictures().prepare({});
    for (int i = 0; i < 59; ++i) m.frame();  // the level's own first pictures are made
    int frames = 0;
    while (m.renderer->lastFrame().preparing > 0 || frames < 60) {
      const double ms = m.frame();
      if (frames >= 60) worst = std::max(worst, ms);  // what the player sees while it is made
      ++frames;
    }
    framesToPrepare += frames;
    state.ResumeTiming();
    m.engine.findWithTag("GameManager")->addComponent<ClearNow>();
    for (int i = 0; i < 30; ++i) {
      const double ms = m.frame();
      if (i < 3 && std::getenv("PINRISE_BENCH_NO_NEXT")) m.engine.pictures().prepare({});
      worst = std::max(worst, ms);
      if (std::getenv("PINRISE_BENCH_TRACE"))
        std::fprintf(stderr, "frame %d: %.1f ms, %d rasterized, %d strips\n", i, ms,
                     m.renderer->lastFrame().rasterizations, m.renderer->lastFrame().preparedStrips);
      if (i == 0) changeFrame += ms;
      if (i < 2) changeRasters += m.renderer->lastFrame().largeRasterizations;
    }
    if (m.engine.activeSceneName() != "Level2") state.SkipWithError("Level2 was not shown");
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["change_frame_ms"] = benchmark::Counter(changeFrame, benchmark::Counter::kAvgIterations);
  state.counters["large_rasterizations"] = benchmark::Counter(changeRasters, benchmark::Counter::kAvgIterations);
  state.counters["frames_played_while_made"] = benchmark::Counter(framesToPrepare, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelChange)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
