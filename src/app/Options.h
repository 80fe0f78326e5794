#pragma once
// The command line of `pinrise`.

#include <cstdint>
#include <optional>
#include <string>

namespace pinrise::app {

struct Options {
  bool headless = false;
  std::optional<int64_t> frames;  // headless or windowed: run this many frames, then exit
  std::string profilePath;        // empty: the default location
  std::string assetsDir;          // empty: the built assets
  std::optional<uint64_t> seed;
  std::string scene;              // empty: the start-up scene
  std::string script;             // a scenario script to run
  bool devKeys = false;
  bool fullscreen = false;
  bool checkTables = false;       // check every table file and exit
  bool autoplay = false;          // attract mode: the game plays itself, match after match
};

struct ParseResult {
  std::optional<Options> options;  // no value: exit with `exitCode` (help, version, bad arguments)
  int exitCode = 0;
};

// Prints help, version and errors itself.
ParseResult parseOptions(int argc, char** argv);

}  // namespace pinrise::app
