/*
 * Turns the command line into an Options value, or into an exit code when the program should stop.
 * Each flag and option is tied to a field of one local Options, so nothing is filled in until the
 * parse call. Paths are checked on disk only after that, and a failed check goes to standard error
 * and ends like a bad argument.
 */
#include "app/Options.h"

#include <filesystem>
#include <iostream>

#include "platform/CommandLine.h"

#ifndef PINRISE_VERSION
#define PINRISE_VERSION "0.0.0"
#endif

namespace pinrise::app {

ParseResult parseOptions(int argc, char** argv) {
  Options o;
  platform::CommandLine cli("Pinrise: a portrait pinball game. Keep the ball alive, reach the exit, climb forty tables.",
                            "pinrise", std::string("pinrise ") + PINRISE_VERSION);
  cli.flag("--headless", o.headless, "Run without a window at a fixed 1/60 s frame time");
  cli.option(
      "--frames", o.frames, "Run this many frames, then exit",
      [](const std::string& text) -> std::string {
        // Only digits pass, so "-1", "+5" and "1.5" are refused. The cap of 18 digits keeps the
        // number inside int64_t: 999999999999999999 fits, while some 19-digit numbers exceed its
        // maximum of 9223372036854775807.
        if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 18)
          return "must be a whole number of frames, 0 or more (got \"" + text + "\")";
        return {};
      },
      "N");
  cli.option("--profile", o.profilePath, "The profile file (default: $XDG_DATA_HOME/pinrise/profile.sqlite)");
  cli.option("--assets", o.assetsDir, "The assets folder (default: the built assets)");
  cli.option("--seed", o.seed, "Seed of the random source, for repeatable runs");
  cli.option("--scene", o.scene, "Start in this scene instead of \"Startup\"");
  cli.option("--script", o.script, "Run the scenario script FILE (one command a line), then exit");
  cli.flag("--dev-keys", o.devKeys, "Turn on the development keys");
  cli.flag("--fullscreen", o.fullscreen, "Start in full screen");
  cli.flag("--check-tables", o.checkTables,
           "Check every table file, print each error with file, element and field, and exit (1 on any error)");
  cli.flag("--autoplay", o.autoplay,
           "Attract mode: the game plays itself from Level1 (or --scene LevelN), match after match, until a touch, "
           "click or key hands it over");
  switch (cli.parse(argc, argv)) {
    case platform::CommandLine::Outcome::Run: break;
    case platform::CommandLine::Outcome::Help:
    case platform::CommandLine::Outcome::Version: return {std::nullopt, 0};
    // 2 marks a bad command line, apart from the 1 that --check-tables announces for table errors.
    case platform::CommandLine::Outcome::Error: return {std::nullopt, 2};
  }
  // An empty value means the option was not given, so the default folder is not checked here.
  if (!o.assetsDir.empty() && !std::filesystem::is_directory(o.assetsDir)) {
    std::cerr << "pinrise: --assets: no such folder: " << o.assetsDir << "\n";
    return {std::nullopt, 2};
  }
  if (!o.script.empty() && !std::filesystem::is_regular_file(o.script)) {
    std::cerr << "pinrise: --script: no such file: " << o.script << "\n";
    return {std::nullopt, 2};
  }
  return {o, 0};
}

}  // namespace pinrise::app
