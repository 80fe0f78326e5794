/*
 * Builds a repeatable engine for tests from a fixed time, a seeded random source and a store in
 * memory, then advances it frame by frame.
 */
#include "support/Harness.h"

#include <unistd.h>

#include <cmath>

#include "platform/CultureFormat.h"
#include "platform/Localization.h"

namespace testing_support {

platform::Instant defaultTestInstant() {
  using namespace std::chrono;
  return platform::Instant{sys_days{year{2026} / December / 22} + hours{10}};
}

std::filesystem::path uniqueTempPath(const std::string& name) {
  // The process id sets apart programs running at the same time.
  return std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
}

Harness::Harness(uint64_t seed) : clock(defaultTestInstant()), random(seed) {
  log.startCapture(false);
  // Numbers and dates as on an English device, whatever the machine running the tests is set to.
  platform::setCurrentCulture("en-US");
  prefs = platform::PreferenceStore::inMemory(log);
  engine = std::make_unique<platform::Engine>(platform::Services{log, clock, random, *prefs});
  engine->localization().overrideSystemLanguage("en");
}

// The engine goes first because it was built on the log, clock, random source and store.
Harness::~Harness() { engine.reset(); }

void Harness::step(int frames, float deltaSeconds) {
  for (int i = 0; i < frames; ++i) engine->frame(deltaSeconds);
}

void Harness::stepSeconds(double seconds) {
  // The small subtraction keeps a product a hair above a whole number from costing an extra frame:
  // 1.45 s is 87 frames, not 88.
  const int frames = static_cast<int>(std::ceil(seconds * 60.0 - 1e-9));
  step(frames);
}

}  // namespace testing_support
