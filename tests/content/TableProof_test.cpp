// Every table proved by the autoplayer: played headless over several seeds, each run must keep
// the ball on the table, out of the walls, flippers and bumpers and never lying still out of the
// flippers' reach, and most runs must reach an exit within three minutes of game time.
//
// Every assets/tables/levelNN.json that exists is played, so new tables need no change here.
// `make soak` sets PINRISE_SOAK and plays many more seeds.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Assets.h"
#include "support/TableProof.h"

namespace {

using testing_support::TableRun;

constexpr double kSeconds = 180;
// Today's three tables clear in 80 to 100 % of the first ten seeds; 60 % leaves room for a
// harder table without letting one that the autoplayer cannot finish pass.
constexpr double kClearShare = 0.6;

bool soaking() { return std::getenv("PINRISE_SOAK") != nullptr; }

class TableProof : public testing::TestWithParam<int> {};

TEST_P(TableProof, ClearsInMostRunsAndNeverFaults) {
  const int level = GetParam();
  // The soak plays seeds the suite does not.
  const int first = soaking() ? 1000 : 1, seeds = soaking() ? 100 : 10;
  int cleared = 0;
  for (int seed = first; seed < first + seeds; ++seed) {
    const TableRun run = testing_support::playTable(level, static_cast<uint64_t>(seed), kSeconds);
    EXPECT_EQ(run.faults.total(), 0) << "seed " << seed << ": " << run.faults.first << " (" << run.faults.escapes
                                     << " outside, " << run.faults.throughWalls << " through walls, "
                                     << run.faults.throughFlippers << " through flippers, " << run.faults.throughBumpers
                                     << " through bumpers, " << run.faults.restsOutOfReach << " rests out of reach)";
    if (run.cleared) ++cleared;
  }
  EXPECT_GE(cleared, kClearShare * seeds) << cleared << " of " << seeds << " runs reached an exit within " << kSeconds
                                          << " s";
}

INSTANTIATE_TEST_SUITE_P(Tables, TableProof,
                         testing::ValuesIn(testing_support::levelsWithTables(platform::Assets::defaultRoot())),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
