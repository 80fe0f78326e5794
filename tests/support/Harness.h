#pragma once
// A headless engine for tests: a fake clock, a fixed seed, an in-memory profile and a log whose
// lines are captured. Frames run at 1/60 s unless told otherwise.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"

namespace testing_support {

// 2026-12-22 10:00:00 UTC.
platform::Instant defaultTestInstant();

// A path in the temporary folder that no other test program running beside this one uses, so
// that two checkouts (or the debug and asan suites) can run on one machine at once.
std::filesystem::path uniqueTempPath(const std::string& name);

class Harness {
 public:
  explicit Harness(uint64_t seed = 42);
  ~Harness();

  void step(int frames = 1, float deltaSeconds = 1.0f / 60.0f);
  // Runs 1/60 s frames until at least `seconds` of frame time have passed.
  void stepSeconds(double seconds);
  const std::vector<std::string>& logLines() const { return log.captured(); }

  platform::Log log;
  platform::FakeClock clock;
  platform::Random random;
  std::unique_ptr<platform::PreferenceStore> prefs;
  std::unique_ptr<platform::Engine> engine;
};

}  // namespace testing_support
