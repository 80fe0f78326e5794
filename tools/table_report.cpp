// table_report: plays every table with the autoplayer over N seeds and writes the table report.
//
//   table_report [--seeds N] [--seconds S] [--levels A-B] [--out FILE] [--runs]
//
// Each run plays one table from its first launch until an exit is reached or S seconds of game
// time have passed (180 by default); N is 20 by default. Without --out the report goes to stdout;
// --runs lists every run on stderr; --levels plays only levels A to B (one number: that level).

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Assets.h"
#include "support/TableProof.h"

namespace {

// Takes the vector by value, so sorting leaves the caller's samples in their order. An even count
// averages the two middle values: {3, 1, 2, 10} sorts to 1, 2, 3, 10 and gives (2 + 3) / 2 = 2.5.
// An empty vector gives 0, so a caller that must tell "no samples" from zero has to test for that
// first.
double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Inside this body the manipulator needs its std:: prefix, since plain fixed names this function.
// fixed(12.34, 1) gives "12.3".
std::string fixed(double value, int digits) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(digits) << value;
  return s.str();
}

// Expects a fraction, not a number out of 100: 3 clears in 20 runs come in as 0.15 and print as
// "15 %".
std::string percent(double share) { return fixed(100 * share, 0) + " %"; }

}  // namespace

int main(int argc, char** argv) {
  int seeds = 20;
  double seconds = 180;
  std::string out;
  bool listRuns = false;
  int firstLevel = 1, lastLevel = 1 << 30;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // An option that needs a value but stands last matches no branch below, so it ends in the
    // usage message and exit code 2.
    const bool hasValue = i + 1 < argc;
    // atoi gives 0 for text that is not a number; the floor of 1 keeps the later divisions by
    // seeds from dividing by zero.
    if (arg == "--seeds" && hasValue) seeds = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--seconds" && hasValue) seconds = std::max(1.0, std::atof(argv[++i]));
    else if (arg == "--out" && hasValue) out = argv[++i];
    else if (arg == "--runs") listRuns = true;
    else if (arg == "--levels" && hasValue) {
      // "5-12" splits at the dash into 5 and 12. "7" has no dash, so substr takes the whole text
      // and both ends become 7.
      const std::string range = argv[++i];
      const auto dash = range.find('-');
      firstLevel = std::atoi(range.substr(0, dash).c_str());
      lastLevel = dash == std::string::npos ? firstLevel : std::atoi(range.substr(dash + 1).c_str());
    }
    else {
      std::cerr << "usage: table_report [--seeds N] [--seconds S] [--levels A-B] [--out FILE] [--runs]\n";
      return 2;
    }
  }

  // The report is collected in memory and written out only after the last table, while the per-run
  // lines go to stderr, so the two don't mix.
  std::ostringstream report;
  report << "# The tables, as the autoplayer plays them\n\n"
         << "Made by `table_report --seeds " << seeds << " --seconds " << fixed(seconds, 0)
         << "` (built with the tests: `build/debug/table_report`). Each table is played " << seeds
         << " times, seeds 1 to " << seeds << ", from the first launch until an exit is reached or "
         << fixed(seconds, 0) << " seconds of game time have passed, with lives that never run out. "
         << "Rates are per minute of game time; drains are placed by where the ball fell past the "
         << "flippers: between their tips (centre) or outside the left or right tip (outlanes).\n\n"
         << "| level | cleared | median time to clear | drains / min | bumper hits / min | kicker hits / min "
            "| median ball life | centre | left outlane | right outlane | faults |\n"
         << "|---|---|---|---|---|---|---|---|---|---|---|\n";
  int faults = 0;
  // The same figures over bands of ten tables, where the trend shows through each table's own noise.
  struct Band {
    // Holds raw counts and samples rather than each table's results, so that a band's rates and
    // medians are worked out over all its runs together.
    int runs = 0, cleared = 0, drains = 0;
    double played = 0;
    std::vector<double> clearTimes, lives;
  };
  std::map<int, Band> bands;
  for (int level : testing_support::levelsWithTables(platform::Assets::defaultRoot())) {
    if (level < firstLevel || level > lastLevel) continue;
    int cleared = 0, drains = 0, centre = 0, left = 0, right = 0, bumpers = 0, kickers = 0, levelFaults = 0;
    double played = 0;
    std::vector<double> clearTimes, lives;
    for (int seed = 1; seed <= seeds; ++seed) {
      const auto run = testing_support::playTable(level, static_cast<uint64_t>(seed), seconds);
      played += run.played;
      // Only cleared runs add a time: with 12 of 20 cleared, the median is over those 12.
      if (run.cleared) ++cleared, clearTimes.push_back(run.clearTime);
      for (auto side : run.drains) {
        ++drains;
        if (side == testing_support::DrainSide::Centre) ++centre;
        else if (side == testing_support::DrainSide::LeftOutlane) ++left;
        else ++right;
      }
      lives.insert(lives.end(), run.ballLives.begin(), run.ballLives.end());
      bumpers += run.bumperHits;
      kickers += run.kickerHits;
      levelFaults += run.faults.total();
      if (listRuns)
        std::cerr << "level " << level << " seed " << seed << ": " << (run.cleared ? "cleared at " : "not cleared, played ")
                  << fixed(run.cleared ? run.clearTime : run.played, 1) << " s, " << run.drains.size() << " drains, "
                  << run.bumperHits << " bumper hits\n";
      // Printed with or without --runs, so a faulty run can be traced to its level and seed.
      if (!run.faults.first.empty()) std::cerr << "level " << level << " seed " << seed << ": " << run.faults.first << "\n";
    }
    faults += levelFaults;
    // Levels count from 1, hence the subtraction: level 10 gives 9 / 10 = 0 and level 11 gives 10
    // / 10 = 1. A band's first table creates its entry with zero counts.
    Band& band = bands[(level - 1) / 10];
    band.runs += seeds;
    band.cleared += cleared;
    band.drains += drains;
    band.played += played;
    band.clearTimes.insert(band.clearTimes.end(), clearTimes.begin(), clearTimes.end());
    band.lives.insert(band.lives.end(), lives.begin(), lives.end());
    const double minutes = played / 60;
    // With no drains there is nothing to divide by, so the cell shows a dash; 6 of 24 drains give
    // "25 %".
    auto share = [&](int n) { return drains ? percent(double(n) / drains) : std::string("-"); };
    report << "| " << level << " | " << percent(double(cleared) / seeds) << " | "
           << (clearTimes.empty() ? std::string("-") : fixed(median(clearTimes), 1) + " s") << " | "
           << fixed(drains / minutes, 1) << " | " << fixed(bumpers / minutes, 1) << " | " << fixed(kickers / minutes, 1)
           << " | " << fixed(median(lives), 1) << " s | " << share(centre) << " | " << share(left) << " | "
           << share(right) << " | " << levelFaults << " |\n";
  }
  // A selection inside one band, such as levels 3 to 8, gets no second table.
  if (bands.size() > 1) {
    report << "\n| levels | cleared | median time to clear | drains / min | median ball life |\n"
           << "|---|---|---|---|---|\n";
    // The map yields bands in rising order. Index 1 is labelled "11 to 20" even when --levels left
    // out some of those tables.
    for (const auto& [index, band] : bands)
      report << "| " << index * 10 + 1 << " to " << index * 10 + 10 << " | " << percent(double(band.cleared) / band.runs)
             << " | " << (band.clearTimes.empty() ? std::string("-") : fixed(median(band.clearTimes), 1) + " s") << " | "
             << fixed(band.drains / (band.played / 60), 1) << " | " << fixed(median(band.lives), 1) << " s |\n";
  }
  if (out.empty()) {
    std::cout << report.str();
  } else {
    std::ofstream file(out);
    file << report.str();
    // A failed open already sets the stream's fail state and turns the write into a no-op, so this
    // one test after the write catches it too.
    if (!file) {
      std::cerr << "table_report: cannot write " << out << "\n";
      return 2;
    }
  }
  // Any fault in any run gives exit code 1, though the report has been written in full by then.
  return faults ? 1 : 0;
}
