/*
 * Hides a CLI11 parser behind a private Impl, so the library's header is needed here alone. Flags
 * and options are registered first, each bound by reference to a caller's variable that must stay
 * alive until parse() has filled it. parse() then turns the exceptions CLI11 throws for help,
 * version and bad input into an Outcome.
 */
#include "platform/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace platform {

struct CommandLine::Impl {
  CLI::App app;
  std::string program;
  Impl(const std::string& description, const std::string& name) : app(description, name), program(name) {}
};

CommandLine::CommandLine(const std::string& description, const std::string& program, const std::string& version)
    : impl_(std::make_unique<Impl>(description, program)) {
  impl_->app.set_version_flag("--version", version);
}

CommandLine::~CommandLine() = default;

void CommandLine::flag(const std::string& name, bool& out, const std::string& help) {
  impl_->app.add_flag(name, out, help);
}

void CommandLine::option(const std::string& name, std::string& out, const std::string& help) {
  impl_->app.add_option(name, out, help);
}

void CommandLine::option(const std::string& name, std::optional<uint64_t>& out, const std::string& help) {
  impl_->app.add_option(name, out, help);
}

void CommandLine::option(const std::string& name, std::optional<int64_t>& out, const std::string& help,
                         std::function<std::string(const std::string&)> check, const std::string& shown) {
  // A non-empty text from `check` makes CLI11 throw a ValidationError, which parse() reports as
  // Outcome::Error.
  const CLI::Validator validator([check = std::move(check)](std::string& text) { return check(text); }, shown);
  impl_->app.add_option(name, out, help)->check(validator);
}

CommandLine::Outcome CommandLine::parse(int argc, char** argv) {
  try {
    // CallForHelp and CallForVersion both derive from ParseError, so their handlers must come
    // first or --help would end as an error.
    impl_->app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << impl_->app.help();
    return Outcome::Help;
  } catch (const CLI::CallForVersion& e) {
    std::cout << e.what() << "\n";
    return Outcome::Version;
  } catch (const CLI::ParseError& e) {
    std::cerr << impl_->program << ": " << e.what() << " (see " << impl_->program << " --help)\n";
    return Outcome::Error;
  }
  return Outcome::Run;
}

}  // namespace platform
