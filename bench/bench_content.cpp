// Reading content records from text already in memory: every level table and the chest grades,
// as a level load and the game's start read them. The files' reading from disk is left out.

#include <benchmark/benchmark.h>

#include "BenchEngine.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "content/ChestGrades.h"
#include "content/JsonFile.h"
#include "content/TableFile.h"

namespace {

// Pairs each .json file directly inside the folder with its text, without entering subfolders. The
// error list is local and dropped, so a file that can't be read stays in the result with empty
// text.
std::vector<std::pair<std::filesystem::path, std::string>> filesIn(const std::filesystem::path& dir) {
  std::vector<std::pair<std::filesystem::path, std::string>> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    std::vector<std::string> errors;
    out.emplace_back(entry.path(), pinrise::content::readContentFile(entry.path(), errors).value_or(""));
  }
  // Directory iteration has no set order; sorting by path makes every run read the tables in the
  // same sequence.
  std::sort(out.begin(), out.end());
  return out;
}

void BM_ReadEveryTable(benchmark::State& state) {
  BenchEngine b;
  const auto tables = filesIn(b.engine.assets().root() / "tables");
  for (auto _ : state) {
    // A new list for each pass, so the error reported below is the first one of that pass.
    std::vector<std::string> errors;
    for (const auto& [file, text] : tables) benchmark::DoNotOptimize(pinrise::content::readTable(file, text, errors));
    if (!errors.empty()) state.SkipWithError(errors.front().c_str());
  }
  // One iteration reads all the tables, so divide its time by this count: 800 us over 40 tables is
  // 20 us each.
  state.counters["tables"] = static_cast<double>(tables.size());
}
BENCHMARK(BM_ReadEveryTable);

void BM_ReadChestGrades(benchmark::State& state) {
  BenchEngine b;
  const std::filesystem::path file = b.engine.assets().root() / "data" / "chests.json";
  // Shared by the file read and every iteration, so an error from the untimed read also stops the
  // benchmark at its first check.
  std::vector<std::string> errors;
  const std::string text = pinrise::content::readContentFile(file, errors).value_or("");
  for (auto _ : state) {
    benchmark::DoNotOptimize(pinrise::content::readChestGrades(file, text, errors));
    if (!errors.empty()) state.SkipWithError(errors.front().c_str());
  }
}
BENCHMARK(BM_ReadChestGrades);

}  // namespace
