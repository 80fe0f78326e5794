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
#include "tools/SaveLoopGeneration.h"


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
    for (int i = 0; i < save_loop::keyCount; ++i) {
      const save_loop::Value v = save_loop::value(g, i);
      if (auto* n = std::get_if<int32_t>(&v)) store->setInt(save_loop::key(i), *n);
      else if (auto* f = std::get_if<float>(&v)) store->setFloat(save_loop::key(i), *f);
      else store->setString(save_loop::key(i), std::get<std::string>(v));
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
