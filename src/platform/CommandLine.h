#pragma once
// A program's command line: named flags and options bound to the caller's variables, with help
// and version texts written for it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class CommandLine {
 public:
  // `version` is printed whole by --version.
  CommandLine(const std::string& description, const std::string& program, const std::string& version);
  ~CommandLine();
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  void flag(const std::string& name, bool& out, const std::string& help);
  void option(const std::string& name, std::string& out, const std::string& help);
  void option(const std::string& name, std::optional<uint64_t>& out, const std::string& help);
  // `check` returns an empty text for a value it takes, the reason otherwise; it runs before the
  // text becomes a number. `shown` names the value in the help ("N").
  void option(const std::string& name, std::optional<int64_t>& out, const std::string& help,
              std::function<std::string(const std::string&)> check, const std::string& shown);

  enum class Outcome { Run, Help, Version, Error };
  // Help and version go to standard output, a bad argument to standard error as
  // "PROGRAM: REASON (see PROGRAM --help)".
  Outcome parse(int argc, char** argv);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
