// Saves generation after generation of a profile until it is killed. The preference store tests
// kill it at random instants and check that the file always holds exactly one whole generation.
//
// Usage: profile_save_loop PROFILE_PATH
// Prints each generation number on its own line once its save has returned.

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/Log.h"
#include "platform/PreferenceStore.h"

namespace {

// Keep in step with the checking side in tests/platform/PreferenceStore_test.cpp.
constexpr int kLoopKeys = 50;

std::string loopKey(int i) { return "loop" + std::to_string(i); }
int32_t loopInt(int32_t g, int i) { return g * 100 + i; }
float loopFloat(int32_t g, int i) { return static_cast<float>(g) + 0.25f * static_cast<float>(i); }
// Long enough that one save spans several pages, so a kill can land between page writes.
std::string loopString(int32_t g, int i) {
  return std::string("g")
      .append(std::to_string(g))
      .append(" '")
      .append(std::to_string(i))
      .append("' ")
      .append(static_cast<size_t>(100 + i * 20), static_cast<char>('a' + g % 26));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: profile_save_loop PROFILE_PATH\n");
    return 2;
  }
  platform::Log log;
  log.startCapture(/*echo=*/true);
  auto store = platform::PreferenceStore::openFile(argv[1], log);
  // A profile that needed repair means an earlier kill damaged it; stop so the test sees it.
  if (!store->isPersistent() || !log.captured().empty()) {
    std::fprintf(stderr, "profile_save_loop: %s did not open cleanly\n", argv[1]);
    return 3;
  }
  for (int32_t g = store->getInt("generation", 0) + 1;; ++g) {
    for (int i = 0; i < kLoopKeys; ++i) {
      switch (i % 3) {
        case 0: store->setInt(loopKey(i), loopInt(g, i)); break;
        case 1: store->setFloat(loopKey(i), loopFloat(g, i)); break;
        default: store->setString(loopKey(i), loopString(g, i)); break;
      }
    }
    store->setInt("generation", g);
    if (!store->save()) {
      std::fprintf(stderr, "profile_save_loop: save of generation %d failed\n", g);
      return 4;
    }
    std::printf("%d\n", g);
    std::fflush(stdout);
  }
}
