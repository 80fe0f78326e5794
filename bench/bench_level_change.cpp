// A change of level through the game's own path (Level1 or Level2 cleared by the development
// key, which finishes the level as its exit does, then GameManager::loadNextScene), drawn offscreen at 1080 x 1920: the worst frame
// from a second before the change to half a second after it (the clear's fade included), the
// frame of the change, and the large pictures the first two frames of the new level rasterized.
// First arg 1: the next level's pictures made ahead while the current one plays, as the game
// does; 0: that wish dropped, so the new level rasterizes them itself. Second arg: the level
// cleared.
// PINRISE_BENCH_TRACE=1 prints every frame after the change.

#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "content/Scenes.h"
#include "match/GameManager.h"
#include "match/PlayerMatchData.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PictureRequests.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "profile/Profile.h"

namespace {

struct Match : DrawnBenchEngine {
  explicit Match(int level) {
    engine.loadScene("Startup");
    for (int i = 0; i < 3; ++i) frame();
    if (auto* record = pinrise::PlayerMatchData::matchInstance) record->skippedLevels = level - 1;
    engine.loadScene("Level" + std::to_string(level));
  }
};

void BM_LevelChange(benchmark::State& state) {
  const bool ahead = state.range(0) != 0;
  const int from = static_cast<int>(state.range(1));
  double worst = 0, changeRasters = 0, changeFrame = 0, framesToPrepare = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Match m(from);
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
    // The development key that clears the level, as the exit does: the clear's overlay, the
    // record saved, the next table built at the end of the frame and drawn in it.
    m.engine.devKeys = true;
    m.engine.input().keyDown(platform::Key::N);
    m.frame();
    m.engine.input().keyUp(platform::Key::N);
    for (int i = 0; i < 30; ++i) {
      const double ms = m.frame();
      worst = std::max(worst, ms);
      if (std::getenv("PINRISE_BENCH_TRACE"))
      {
        const auto s = m.engine.frameStats().last();
        std::fprintf(stderr, "frame %d: %.1f ms (logic %.1f, physics %.1f, layout %.1f, drawing %.1f), %d rasterized, %d strips\n",
                     i, ms, s.logic * 1e3, s.physics * 1e3, s.layout * 1e3, s.drawing * 1e3,
                     m.renderer->lastFrame().rasterizations, m.renderer->lastFrame().preparedStrips);
      }
      if (i == 0) changeFrame += ms;
      if (i < 2) changeRasters += m.renderer->lastFrame().largeRasterizations;
    }
    if (m.engine.activeSceneName() != "Level" + std::to_string(from + 1)) state.SkipWithError("the next level was not shown");
  }
  state.counters["worst_frame_ms"] = worst;
  state.counters["change_frame_ms"] = benchmark::Counter(changeFrame, benchmark::Counter::kAvgIterations);
  state.counters["large_rasterizations"] = benchmark::Counter(changeRasters, benchmark::Counter::kAvgIterations);
  state.counters["frames_played_while_made"] = benchmark::Counter(framesToPrepare, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelChange)->ArgsProduct({{0, 1}, {1, 2}})->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
