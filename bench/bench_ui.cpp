// The widget gallery ("SampleScene": 100-row scroll view, layouts, seven languages, animations)
// laid out and drawn at 1080 x 1920 offscreen, one frame per iteration. The counters show what a
// steady frame costs beyond drawing: text runs rendered and pictures rasterized anew (both 0 when
// nothing changed).

#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include "content/Scenes.h"
#include "platform/Assets.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Fonts.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/ScrollRect.h"
#include "platform/Transform.h"

#include <cmath>

namespace {

struct Gallery : BenchEngine {
  std::unique_ptr<platform::Renderer> renderer;

  Gallery() {
    log.startCapture(false);
    std::string error;
    engine.assets().fonts().load({engine.assets().root() / "fonts"}, error);
    renderer = platform::Renderer::offscreen(1080, 1920, log, error);
    pinrise::content::registerScenes(engine);
    engine.loadScene("SampleScene");
    for (int i = 0; i < 3; ++i) frame();
  }
  void frame() {
    engine.frame(1.0f / 60);
    renderer->render(engine);
  }
};

// Everything a frame does: the frame loop (animations, tweens, eases) plus layout and drawing.
void BM_SampleSceneFrame(benchmark::State& state) {
  Gallery g;
  int texts = 0, rasters = 0;
  double redrawn = 0;
  for (auto _ : state) {
    g.frame();
    texts += g.renderer->lastFrame().textRenders;
    rasters += g.renderer->lastFrame().rasterizations;
    redrawn += double(g.renderer->lastFrame().redrawnPixels) / (1080.0 * 1920.0);
  }
  state.counters["redrawnShare"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
  state.counters["draws"] = g.renderer->lastFrame().draws;
  state.counters["textRenders/frame"] = benchmark::Counter(texts, benchmark::Counter::kAvgIterations);
  state.counters["rasterizations/frame"] = benchmark::Counter(rasters, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SampleSceneFrame)->Unit(benchmark::kMillisecond);

// Layout and drawing alone, with the scene standing still.
void BM_SampleSceneDrawOnly(benchmark::State& state) {
  Gallery g;
  g.engine.time().timeScale = 0;
  for (int i = 0; i < 3; ++i) g.frame();
  int texts = 0, rasters = 0;
  for (auto _ : state) {
    g.renderer->render(g.engine);
    texts += g.renderer->lastFrame().textRenders;
    rasters += g.renderer->lastFrame().rasterizations;
  }
  state.counters["textRenders/frame"] = benchmark::Counter(texts, benchmark::Counter::kAvgIterations);
  state.counters["rasterizations/frame"] = benchmark::Counter(rasters, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SampleSceneDrawOnly)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// The frame loop alone (animators, tweens, layout checks), without drawing.
void BM_SampleSceneUpdateOnly(benchmark::State& state) {
  Gallery g;
  for (auto _ : state) g.engine.frame(1.0f / 60);
}
BENCHMARK(BM_SampleSceneUpdateOnly)->Unit(benchmark::kMillisecond);
}

namespace {
// The 100-row list scrolling every frame: the list's whole area is drawn again each time.
void BM_SampleSceneScrolling(benchmark::State& state) {
  Gallery g;
  auto* scroll = g.engine.find("SampleCanvas/RowList")->getComponent<platform::ScrollRect>();
  float t = 0;
  double redrawn = 0;
  for (auto _ : state) {
    t += 0.002f;
    scroll->setVerticalNormalizedPosition(1 - std::fmod(t, 1.0f));
    g.frame();
    redrawn += double(g.renderer->lastFrame().redrawnPixels) / (1080.0 * 1920.0);
  }
  state.counters["redrawnShare"] = benchmark::Counter(redrawn, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SampleSceneScrolling)->Unit(benchmark::kMillisecond);

// The whole picture drawn anew every frame, as for the first frame of a scene.
void BM_SampleSceneFullRedraw(benchmark::State& state) {
  Gallery g;
  for (auto _ : state) {
    g.renderer->invalidate();
    g.frame();
  }
}
BENCHMARK(BM_SampleSceneFullRedraw)->Unit(benchmark::kMillisecond);
}  // namespace

namespace {
// Loading the gallery and drawing its first frame with nothing cached: a fresh engine, renderer
// and picture cache each time (the process start around it is the first-frame script's figure).
void BM_SampleSceneLoadAndFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    platform::Log log;
    log.startCapture(false);
    platform::FakeClock clock;
    platform::Random random{7};
    auto prefs = platform::PreferenceStore::inMemory(log);
    platform::Engine engine{{log, clock, random, *prefs}};
    std::string error;
    engine.assets().fonts().load({engine.assets().root() / "fonts"}, error);
    auto renderer = platform::Renderer::offscreen(1080, 1920, log, error);
    pinrise::content::registerScenes(engine);
    engine.loadScene("SampleScene");
    engine.frame(1.0f / 60);
    renderer->render(engine);
  }
}
BENCHMARK(BM_SampleSceneLoadAndFirstFrame)->Unit(benchmark::kMillisecond);
}  // namespace
