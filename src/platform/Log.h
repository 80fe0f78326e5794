#pragma once
// The debug log: one line per message, to stderr, and capturable exactly in tests.

#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Log {
 public:
  // Writes one line. Content errors of the game ("(modifyCurrency) INCORRECT CURRENCY!") and
  // platform warnings both go here; the text is kept exactly as given.
  void write(std::string_view line);
  // Writes `line` only the first time this log is given `topic`: a notice about a state that
  // every frame meets again is told once, not once a frame.
  void writeOnce(std::string_view topic, std::string_view line);

  // While capturing, lines are kept in memory; `echo` decides whether they still reach stderr.
  void startCapture(bool echo = false);
  void stopCapture();
  const std::vector<std::string>& captured() const { return captured_; }
  void clearCaptured() { captured_.clear(); }
  // Whether some captured line equals `line` exactly.
  bool saw(std::string_view line) const;

 private:
  bool capturing_ = false;
  bool echo_ = true;
  std::vector<std::string> captured_;
  std::set<std::string, std::less<>> told_;
};

}  // namespace platform
