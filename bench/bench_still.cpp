// Frames in which nothing moves, and the start: what a still screen costs per frame (the frame
// loop, then the renderer finding that nothing changed), and from nothing to the first picture.
//  - BM_PausedLevelFrame: Level1 with its pause screen open, drawn offscreen at 1080 x 1920.
//  - BM_StillMenuFrame: the menu with nothing touched.
//  - BM_StartToFirstFrame: the engine made, fonts loaded, the scenes registered, the first scene
//    loaded and one frame drawn: "Startup" (what a player starts) and "Level1" (a direct start).

#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <string>

#include "content/Scenes.h"
#include "match/GameUIManager.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "profile/Profile.h"

namespace {

struct Drawn : DrawnBenchEngine {
  explicit Drawn(const std::string& scene) {
    engine.loadScene(scene);
    frame();
  }
};

void stillFrames(benchmark::State& state, Drawn& d) {
  for (int i = 0; i < 120; ++i) d.frame();  // whatever opened settles
  int unchanged = 0, frames = 0;
  for (auto _ : state) {
    d.frame();
    unchanged += d.renderer->lastFrame().unchanged;
    ++frames;
  }
  state.counters["unchanged"] = benchmark::Counter(double(unchanged) / std::max(frames, 1));
}

void BM_PausedLevelFrame(benchmark::State& state) {
  Drawn d("Level1");
  for (int i = 0; i < 90; ++i) d.frame();
  d.engine.findWithTag("GameManager")->getComponent<pinrise::GameUIManager>()->pressSettingsButton();
  stillFrames(state, d);
}
BENCHMARK(BM_PausedLevelFrame)->Unit(benchmark::kMicrosecond);

void BM_StillMenuFrame(benchmark::State& state) {
  Drawn d("MainMenu");
  stillFrames(state, d);
}
BENCHMARK(BM_StillMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_StartToFirstFrame(benchmark::State& state, const char* scene) {
  for (auto _ : state) Drawn d(scene);
}
BENCHMARK_CAPTURE(BM_StartToFirstFrame, Startup, "Startup")->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_StartToFirstFrame, Level1, "Level1")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
