/*
 * Routes lines to stderr, memory or both, as the capture flags direct; writeOnce filters by topic
 * before handing over to write.
 */
#include "platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace platform {

void Log::write(std::string_view line) {
  if (capturing_) captured_.emplace_back(line);
  if (!capturing_ || echo_) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
}

void Log::writeOnce(std::string_view topic, std::string_view line) {
  // Only the topic is compared, so a different line under a known topic is dropped.
  if (told_.emplace(topic).second) write(line);
}

void Log::startCapture(bool echo) {
  capturing_ = true;
  echo_ = echo;
  captured_.clear();
}

void Log::stopCapture() { capturing_ = false; }

bool Log::saw(std::string_view line) const {
  return std::find(captured_.begin(), captured_.end(), line) != captured_.end();
}

}  // namespace platform
