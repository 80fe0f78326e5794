// The menu's busiest and its first frames, drawn offscreen at 1080 x 1920:
//  - BM_MenuBurstAndCountFrame: a frame of the home screen while a collect burst flies and the coin
//    counter counts (a new gain every second, so one always runs), layout and drawing included.
//  - BM_MenuChestFrame: a frame of the menu's unbox screen, a chest waiting and one opened.
//  - BM_MenuShopFrame: a frame of the open shop, its chests and the day's six offers, with the
//    countdown to new offers ticking (arg 0); and the shop opened again every second (60).
//  - BM_MenuQuestsFrame: a frame of the open quests screen, its five cards, chest panels and the
//    achievements (arg 0); and the same screen opened again every second, its cards popping in (60).
//  - BM_ScoreboardOpenFrames: the frame in which the scoreboard first opens on a new profile, the
//    hundred bots drawn and stored and the 101 rows made, and the frames of its reveal (arg 0);
//    the same frames when the board is opened a second time (1).
//  - BM_MenuScreenOpenSpring: the frames in which a screen springs open over the home screen (its
//    card scaling in with an overshoot, fading in), per screen: the first opening, then the worst
//    and the 95th percentile of twenty openings more.
//  - BM_StartToTouchableMenu: from a fresh engine to the menu taking touches: fonts loaded, the
//    start-up scene shown, the menu loaded behind its bar, switched in and drawn once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchEngine.h"

#include "economy/ChestManager.h"
#include "economy/CollectAnimationManager.h"
#include "economy/PlayerInfoManager.h"
#include "menu/MenuUIManager.h"

namespace {

void BM_MenuBurstAndCountFrame(benchmark::State& state) {
  DrawnBenchEngine d;
  d.engine.loadScene("MainMenu");
  for (int i = 0; i < 120; ++i) d.frame();
  platform::GameObject* manager = d.engine.findWithTag("MenuManager");
  auto* wallet = manager->getComponent<pinrise::PlayerInfoManager>();
  auto* collect = manager->getComponent<pinrise::CollectAnimationManager>();
  int frames = 0;
  std::vector<double> times;
  long pixels = 0, draws = 0;
  for (auto _ : state) {
    if (frames++ % 60 == 0) {
      if (state.range(0) & 1) collect->StartCoinsCollectAnimation();
      if (state.range(0) & 2) wallet->ModifyPlayerCoins(1250);
    }
    times.push_back(d.frame());
    pixels += d.renderer->lastFrame().redrawnPixels;
    draws += d.renderer->lastFrame().draws;
  }
  state.counters["redrawn_px"] = double(pixels) / std::max(frames, 1);
  state.counters["draws"] = double(draws) / std::max(frames, 1);
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p95_ms"] = times[times.size() * 95 / 100];
  state.counters["counting"] = wallet->animatingCurrency ? 1 : 0;
}
// 1: the burst alone, 2: the count alone, 3: both.
BENCHMARK(BM_MenuBurstAndCountFrame)->Unit(benchmark::kMicrosecond)->Iterations(600)->Arg(1)->Arg(2)->Arg(3);

// A frame of the menu's unbox screen while a chest waits to be opened (its rays glowing, its hint
// breathing), and while its rewards are revealed.
void BM_MenuChestFrame(benchmark::State& state) {
  DrawnBenchEngine d;
  d.engine.loadScene("MainMenu");
  for (int i = 0; i < 60; ++i) d.frame();
  auto* chests = d.engine.findWithTag("MenuManager")->getComponent<pinrise::ChestManager>();
  for (int i = 0; i < 3; ++i) chests->addToChestQueue("golden");
  chests->startChestQueue();
  for (int i = 0; i < 120; ++i) d.frame();
  if (state.range(0) == 1) {
    chests->progressChest();
    for (int i = 0; i < 60; ++i) d.frame();
  }
  std::vector<double> times;
  long pixels = 0;
  for (auto _ : state) {
    times.push_back(d.frame());
    pixels += d.renderer->lastFrame().redrawnPixels;
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p95_ms"] = times[times.size() * 95 / 100];
  state.counters["redrawn_px"] = double(pixels) / double(times.size());
}
// 0: a closed chest waiting, 1: a chest opened, its rays shining.
BENCHMARK(BM_MenuChestFrame)->Unit(benchmark::kMicrosecond)->Iterations(300)->Arg(0)->Arg(1);

// Frames of an open menu screen; with `reopenEvery` it is closed and opened again every that many
// frames, so that its opening animations play.
void screenFrames(benchmark::State& state, const char* screen, int reopenEvery) {
  DrawnBenchEngine d;
  d.engine.loadScene("MainMenu");
  for (int i = 0; i < 60; ++i) d.frame();
  auto* menu = d.engine.findWithTag("MenuManager")->getComponent<pinrise::MenuUIManager>();
  menu->toggleScreen(screen);
  for (int i = 0; i < 120; ++i) d.frame();
  std::vector<double> times;
  long pixels = 0, draws = 0, made = 0;
  int frames = 0;
  for (auto _ : state) {
    if (reopenEvery > 0 && ++frames % reopenEvery == 0) {
      menu->toggleScreen(screen);
      menu->toggleScreen(screen);
    }
    times.push_back(d.frame());
    const auto& drawn = d.renderer->lastFrame();
    pixels += drawn.redrawnPixels;
    draws += drawn.draws;
    made += drawn.rasterizations + drawn.textRenders;
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p95_ms"] = times[times.size() * 95 / 100];
  state.counters["redrawn_px"] = double(pixels) / double(times.size());
  state.counters["draws"] = double(draws) / double(times.size());
  // Pictures rasterized and text runs rendered anew: what an animation that resizes things costs.
  state.counters["made"] = double(made) / double(times.size());
}

void BM_MenuShopFrame(benchmark::State& state) { screenFrames(state, "shop", int(state.range(0))); }
BENCHMARK(BM_MenuShopFrame)->Unit(benchmark::kMicrosecond)->Iterations(300)->Arg(0)->Arg(60);

void BM_MenuQuestsFrame(benchmark::State& state) { screenFrames(state, "quests", int(state.range(0))); }
BENCHMARK(BM_MenuQuestsFrame)->Unit(benchmark::kMicrosecond)->Iterations(300)->Arg(0)->Arg(60);

// Each iteration loads the menu on a fresh profile and opens the scoreboard: the first frame
// builds the board (arg 0); or the board is built, closed and opened again (arg 1), the same
// drawing without the build. Then the 140 frames of the reveal and its scroll follow. `logic_`
// figures are the engine's frame alone, without drawing.
void BM_ScoreboardOpenFrames(benchmark::State& state) {
  std::vector<double> first, reveal, logic;
  long firstMade = 0, revealMade = 0;
  for (auto _ : state) {
    state.PauseTiming();
    DrawnBenchEngine d;
    d.engine.loadScene("MainMenu");
    // Past the menu's own start (its intro and first animations), which draws its own busy frames.
    for (int i = 0; i < 240; ++i) d.frame();
    auto* menu = d.engine.findWithTag("MenuManager")->getComponent<pinrise::MenuUIManager>();
    if (state.range(0) == 1) {
      menu->toggleScreen("scoreboard");
      for (int i = 0; i < 180; ++i) d.frame();
      menu->toggleScreen("scoreboard");
      for (int i = 0; i < 60; ++i) d.frame();
    }
    state.ResumeTiming();
    auto start = std::chrono::steady_clock::now();
    menu->toggleScreen("scoreboard");
    d.engine.frame(1.0f / 60);
    logic.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    d.renderer->render(d.engine);
    first.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    firstMade += d.renderer->lastFrame().rasterizations + d.renderer->lastFrame().textRenders;
    state.PauseTiming();
    for (int i = 0; i < 140; ++i) {
      start = std::chrono::steady_clock::now();
      d.engine.frame(1.0f / 60);
      logic.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      d.renderer->render(d.engine);
      reveal.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      revealMade += d.renderer->lastFrame().rasterizations + d.renderer->lastFrame().textRenders;
    }
    state.ResumeTiming();
  }
  // Which frame of the reveal is the slowest (of the last iteration).
  state.counters["reveal_max_at"] =
      double(std::max_element(reveal.end() - 140, reveal.end()) - (reveal.end() - 140));
  std::sort(first.begin(), first.end());
  std::sort(reveal.begin(), reveal.end());
  const double firstLogic = logic.front();
  std::sort(logic.begin(), logic.end());
  state.counters["first_median_ms"] = first[first.size() / 2];
  state.counters["first_max_ms"] = first.back();
  state.counters["reveal_median_ms"] = reveal[reveal.size() / 2];
  state.counters["reveal_p95_ms"] = reveal[reveal.size() * 95 / 100];
  state.counters["reveal_max_ms"] = reveal.back();
  state.counters["logic_first_ms"] = firstLogic;
  state.counters["logic_max_ms"] = logic.back();
  // Pictures rasterized and text runs rendered anew, per first frame and per reveal frame.
  state.counters["first_made"] = double(firstMade) / double(first.size());
  state.counters["reveal_made"] = double(revealMade) / double(reveal.size());
}
BENCHMARK(BM_ScoreboardOpenFrames)->Unit(benchmark::kMillisecond)->Iterations(10)->Arg(0)->Arg(1);

// Each iteration opens the screen and times its first 24 frames (the spring and its settling),
// then closes it again untimed. `first_*`: the first opening, which makes the screen's pictures
// and texts; the rest are the openings after it.
void BM_MenuScreenOpenSpring(benchmark::State& state, const char* screen) {
  DrawnBenchEngine d;
  d.engine.loadScene("MainMenu");
  for (int i = 0; i < 240; ++i) d.frame();
  auto* menu = d.engine.findWithTag("MenuManager")->getComponent<pinrise::MenuUIManager>();
  constexpr int springFrames = 24;
  std::vector<double> first, later;
  long pixels = 0, made = 0, scaled = 0, slow = 0, firstMade = 0;
  int openings = 0;
  for (auto _ : state) {
    menu->toggleScreen(screen);
    for (int i = 0; i < springFrames; ++i) {
      const double ms = d.frame();
      (openings == 0 ? first : later).push_back(ms);
      const auto& drawn = d.renderer->lastFrame();
      if (openings == 0) firstMade += drawn.rasterizations + drawn.textRenders;
      if (openings > 0) {
        pixels += drawn.redrawnPixels;
        made += drawn.rasterizations + drawn.textRenders;
        scaled += drawn.scaledCopies;
        slow += drawn.slowScaledCopies;
      }
    }
    state.PauseTiming();
    ++openings;
    menu->toggleScreen(screen);
    for (int i = 0; i < 60; ++i) d.frame();
    state.ResumeTiming();
  }
  const double frames = double(std::max<std::size_t>(later.size(), 1));
  state.counters["first_max_ms"] = *std::max_element(first.begin(), first.end());
  std::sort(first.begin(), first.end());
  state.counters["first_p95_ms"] = first[first.size() * 95 / 100];
  // Pictures rasterized and text runs rendered in all in the first opening's frames.
  state.counters["first_made"] = double(firstMade);
  if (!later.empty()) {
    std::sort(later.begin(), later.end());
    state.counters["median_ms"] = later[later.size() / 2];
    state.counters["p95_ms"] = later[later.size() * 95 / 100];
    state.counters["max_ms"] = later.back();
  }
  state.counters["redrawn_px"] = double(pixels) / frames;
  state.counters["made"] = double(made) / frames;
  // Copies resampled while drawn, and of those the ones left to the drawing library's own (slow)
  // scaled blend.
  state.counters["scaled"] = double(scaled) / frames;
  state.counters["slow"] = double(slow) / frames;
}
BENCHMARK_CAPTURE(BM_MenuScreenOpenSpring, shop, "shop")->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(BM_MenuScreenOpenSpring, quests, "quests")->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(BM_MenuScreenOpenSpring, upgrades, "upgrades")->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(BM_MenuScreenOpenSpring, scoreboard, "scoreboard")->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(BM_MenuScreenOpenSpring, levelselect, "levelselect")->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(BM_MenuScreenOpenSpring, settings, "settings")->Unit(benchmark::kMillisecond)->Iterations(21);
BENCHMARK_CAPTURE(BM_MenuScreenOpenSpring, skins, "skins")->Unit(benchmark::kMillisecond)->Iterations(21);

void BM_StartToTouchableMenu(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    DrawnBenchEngine d;
    d.engine.loadScene("Startup");
    frames = 0;
    while (d.engine.activeSceneName() != "MainMenu" && frames < 600) {
      d.frame();
      ++frames;
    }
    d.frame();
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToTouchableMenu)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
