// A change of level through the game's own path (Level1, 2, 15 or 39 cleared by the development
// key, which finishes the level as its exit does, then GameManager::loadNextScene), drawn
// offscreen at 1080 x 1920: the worst frame from a second before the change to half a second
// after it (the clear's fade included), and of those the worst while the next level's pictures
// were made ahead over the current level's first two seconds; the frame of the change; and the
// large pictures the first two frames of the new level rasterized.
// First arg 1: the next level's pictures made ahead while the current one plays, as the game
// does; 0: that wish dropped, so the new level rasterizes them itself. Second arg: the level
// cleared. Third arg 1: the large pictures read back from the disk copies a run before made, as
// the game does from its second run on; 0: no disk copies.
// PINRISE_BENCH_TRACE=1 prints every frame after the change, and those over 12 ms before it.
// "frames_played_while_made": the frames the next level's pictures took to make.

#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "content/Scenes.h"
#include "match/GameManager.h"
#include "shared/PlayerMatchData.h"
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

// The game's own disk copy of its large pictures, filled by the first of the iterations that use it.
const std::filesystem::path& diskCopies() {
  static const std::filesystem::path folder = [] {
    auto f = std::filesystem::temp_directory_path() / ("pinrise_bench_pictures_" + std::to_string(::getpid()));
    std::filesystem::remove_all(f);
    return f;
  }();
  return folder;
}

struct Match : DrawnBenchEngine {
  Match(int level, bool disk) {
    if (disk) renderer->setPictureCache(diskCopies());
    engine.loadScene("Startup");
    for (int i = 0; i < 3; ++i) frame();
    if (auto* record = pinrise::PlayerMatchData::matchInstance) record->skippedLevels = level - 1;
    engine.loadScene("Level" + std::to_string(level));
  }
};

void BM_LevelChange(benchmark::State& state) {
  const bool ahead = state.range(0) != 0;
  const int from = static_cast<int>(state.range(1));
  const bool disk = state.range(2) != 0;
  if (disk) {
    // Fills the disk copies of both levels' large pictures: the first drawn, the next made ahead.
    Match warm(from, true);
    for (int frames = 0; frames < 120 || warm.renderer->lastFrame().preparing > 0; ++frames) warm.frame();
  }
  double worst = 0, worstWhileMade = 0, changeRasters = 0, changeFrame = 0, framesToPrepare = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Match m(from, disk);
    m.frame();  // the level's first frame, which makes its own pictures: it is loaded directly here
    if (!ahead) m.engine.pictures().prepare({});
    int frames = 1, madeBy = 0;
    while (m.renderer->lastFrame().preparing > 0 || frames < 120) {
      const double ms = m.frame();
      // What the player sees while the next level is made; frames that still made a large
      // picture of this one belong to its own start.
      if (m.renderer->lastFrame().largeRasterizations == 0) worstWhileMade = std::max(worstWhileMade, ms);
      if (ms > 12 && std::getenv("PINRISE_BENCH_TRACE"))
        std::fprintf(stderr, "while made, frame %d: %.1f ms, %d strips\n", frames, ms, m.renderer->lastFrame().preparedStrips);
      if (madeBy == 0 && m.renderer->lastFrame().preparing == 0) madeBy = frames;
      ++frames;
    }
    framesToPrepare += madeBy;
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
        std::fprintf(stderr, "frame %d: %.1f ms (logic %.1f, physics %.1f, layout %.1f, drawing %.1f), %d rasterized, %d texts, %d strips\n",
                     i, ms, s.logic * 1e3, s.physics * 1e3, s.layout * 1e3, s.drawing * 1e3,
                     m.renderer->lastFrame().rasterizations, m.renderer->lastFrame().textRenders,
                     m.renderer->lastFrame().preparedStrips);
      }
      if (i == 0) changeFrame += ms;
      if (i < 2) changeRasters += m.renderer->lastFrame().largeRasterizations;
    }
    if (m.engine.activeSceneName() != "Level" + std::to_string(from + 1)) state.SkipWithError("the next level was not shown");
  }
  if (disk) std::filesystem::remove_all(diskCopies());
  state.counters["worst_frame_ms"] = std::max(worst, worstWhileMade);
  state.counters["worst_while_made_ms"] = worstWhileMade;
  state.counters["change_frame_ms"] = benchmark::Counter(changeFrame, benchmark::Counter::kAvgIterations);
  state.counters["large_rasterizations"] = benchmark::Counter(changeRasters, benchmark::Counter::kAvgIterations);
  state.counters["frames_played_while_made"] = benchmark::Counter(framesToPrepare, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelChange)->ArgsProduct({{0, 1}, {1, 2, 15, 39}, {0, 1}})->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
