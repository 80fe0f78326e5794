// The cost of sound to the game: building the start-up scene's audio objects (every effect and all
// the music), and what a device pays later, on an effect's first play and while music streams.

#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <memory>
#include <string>
#include <vector>

#include "content/AudioObjects.h"
#include "platform/Assets.h"
#include "platform/AudioClip.h"
#include "platform/AudioStream.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"

namespace {

struct Bare : BenchEngine {
  Bare() { log.startCapture(false); }
};

std::string assetPath(const char* file) { return (platform::Assets::defaultRoot() / file).string(); }

void BM_StartupAudioObjects(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto bare = std::make_unique<Bare>();
    state.ResumeTiming();
    benchmark::DoNotOptimize(&pinrise::content::buildAudioManager(bare->engine));
    state.PauseTiming();
    bare.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupAudioObjects)->Unit(benchmark::kMillisecond);

const char* const effects[] = {"audio/click.ogg", "audio/ballBounce.ogg", "audio/coinPickup.ogg",
                               "audio/achDone.ogg", "audio/gameOver.ogg"};

// Readying an effect on a device (the mixer does one a frame; a first play before that pays it
// itself): the header was read at load, this is the decode.
void BM_EffectFirstPlay(benchmark::State& state) {
  const char* file = effects[state.range(0)];
  std::string error;
  const platform::AudioClip header = platform::AudioClip::open(assetPath(file), error);
  for (auto _ : state) {
    benchmark::DoNotOptimize(header.data()->pcm().data());
    header.data()->releaseSamples();
  }
  state.SetLabel(std::string(file) + ", " + std::to_string(header.length()) + " s");
}
BENCHMARK(BM_EffectFirstPlay)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

void BM_ClipHeader(benchmark::State& state) {
  const std::string path = assetPath("audio/menuMusicLoop.ogg");
  std::string error;
  for (auto _ : state) benchmark::DoNotOptimize(platform::AudioClip::open(path, error));
}
BENCHMARK(BM_ClipHeader)->Unit(benchmark::kMicrosecond);

// Music starting on a device: the decoder opened and its first second decoded.
void BM_MusicStreamStart(benchmark::State& state) {
  std::string error;
  const platform::AudioClip loop = platform::AudioClip::open(assetPath("audio/menuMusicLoop.ogg"), error);
  std::vector<int16_t> chunk;
  for (auto _ : state) {
    platform::AudioStream stream(*loop.data(), true);
    for (int i = 0; i < 4; ++i) stream.next(chunk);
    benchmark::DoNotOptimize(chunk.data());
  }
}
BENCHMARK(BM_MusicStreamStart)->Unit(benchmark::kMicrosecond);

// What a frame decodes while music plays: one chunk every quarter second.
void BM_MusicStreamChunk(benchmark::State& state) {
  std::string error;
  const platform::AudioClip loop = platform::AudioClip::open(assetPath("audio/menuMusicLoop.ogg"), error);
  platform::AudioStream stream(*loop.data(), true);
  std::vector<int16_t> chunk;
  for (auto _ : state) {
    stream.next(chunk);
    stream.played(1);
    benchmark::DoNotOptimize(chunk.data());
  }
}
BENCHMARK(BM_MusicStreamChunk)->Unit(benchmark::kMicrosecond);

}  // namespace
