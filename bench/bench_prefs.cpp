// The preference store on the frame loop: typed gets and sets against a profile-sized map, and
// the durable save of a batch of changed keys on a real file.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;
using platform::PreferenceStore;

constexpr int kOpsPerIteration = 10'000;

// About the size of a played profile, with names as long as the real ones; one in three is a
// float and one in six a string.
struct Profile {
  std::vector<std::string> keys;
  std::unique_ptr<PreferenceStore> store;

  explicit Profile(platform::Log& log) : store(PreferenceStore::inMemory(log)) {
    for (int i = 0; i < 90; ++i) {
      keys.push_back("profileKeyNumber" + std::to_string(i) + "Stat");
      write(i, i);
    }
  }
  void write(int i, int value) {
    switch (i % 6) {
      case 0: case 2: case 4: store->setInt(keys[i], value); break;
      case 1: case 3: store->setFloat(keys[i], static_cast<float>(value) * 0.5f); break;
      default: store->setString(keys[i], "BLUE,RED," + std::to_string(value % 100)); break;
    }
  }
};

void perOpCounter(benchmark::State& state) {
  state.counters["per_op"] = benchmark::Counter(
      kOpsPerIteration, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_PrefsGet(benchmark::State& state) {
  platform::Log log;
  Profile profile(log);
  const int count = static_cast<int>(profile.keys.size());
  for (auto _ : state) {
    for (int op = 0; op < kOpsPerIteration; ++op) {
      const int i = op % count;
      const std::string_view key = profile.keys[i];
      switch (i % 6) {
        case 0: case 2: case 4: benchmark::DoNotOptimize(profile.store->getInt(key, 0)); break;
        case 1: case 3: benchmark::DoNotOptimize(profile.store->getFloat(key, 0.0f)); break;
        default: benchmark::DoNotOptimize(profile.store->getString(key, "")); break;
      }
    }
  }
  perOpCounter(state);
}
BENCHMARK(BM_PrefsGet);

void BM_PrefsSet(benchmark::State& state) {
  platform::Log log;
  Profile profile(log);
  const int count = static_cast<int>(profile.keys.size());
  int round = 0;
  for (auto _ : state) {
    // A new value each round, so every set is a real change and marks its key dirty.
    ++round;
    for (int op = 0; op < kOpsPerIteration; ++op) profile.write(op % count, round + op);
    benchmark::ClobberMemory();
  }
  perOpCounter(state);
}
BENCHMARK(BM_PrefsSet);

void BM_PrefsSave100ChangedKeys(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "bench-prefs-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    state.SkipWithError("cannot create a temporary directory");
    return;
  }
  const fs::path dir = pattern;
  {
    platform::Log log;
    auto store = PreferenceStore::openFile(dir / "profile.sqlite", log);
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("profileKeyNumber" + std::to_string(i) + "Stat");
    int round = 0;
    for (auto _ : state) {
      state.PauseTiming();
      ++round;
      for (int i = 0; i < 100; ++i) {
        if (i % 5 == 4) store->setString(keys[i], "BLUE,RED," + std::to_string(round));
        else store->setInt(keys[i], round * 100 + i);
      }
      state.ResumeTiming();
      if (!store->save()) {
        state.SkipWithError("save failed");
        break;
      }
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PrefsSave100ChangedKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
