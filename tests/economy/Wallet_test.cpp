// The menu's wallet: true balances stored at once, the counters counting behind them in steps,
// refusals that change nothing, and a damaged profile read inside its ranges.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "economy/PlayerInfoManager.h"
#include "menu/MenuUIManager.h"
#include "profile/Profile.h"
#include "support/Harness.h"

namespace {

using pinrise::PlayerInfoManager;
namespace keys = pinrise::profile::keys;

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
// Frames of 0.05 s: one counting step a frame, and the pause for gains is 30 frames.
constexpr float kStep = 0.05f;

// (frame after the change, value shown): every change of a counter as the frames ran.
using Trace = std::vector<std::pair<int, int32_t>>;

struct WalletScene {
  testing_support::Harness h;
  pinrise::profile::Profile prefs{h.engine->prefs()};
  PlayerInfoManager* wallet = nullptr;

  explicit WalletScene(bool withMenu = true) {
    platform::GameObject& manager = h.engine->createObject("MenuManager");
    manager.setTag("MenuManager");
    if (withMenu) manager.addComponent<pinrise::MenuUIManager>();
    wallet = &manager.addComponent<PlayerInfoManager>();
    h.step();
  }

  void load(int32_t coins, int32_t gems = 0) {
    prefs.set(keys::availableCoins, coins);
    prefs.set(keys::availableGems, gems);
    wallet->LoadPlayerData();
  }

  // Runs `frames` frames, noting the shown coins whenever they change; frame 0 is what the
  // change itself showed.
  Trace countCoins(int32_t shownBefore, int frames) {
    Trace trace;
    int32_t last = shownBefore;
    auto note = [&](int frame) {
      if (wallet->shownCoins != last) trace.emplace_back(frame, last = wallet->shownCoins);
    };
    note(0);
    for (int f = 1; f <= frames; ++f) {
      h.step(1, kStep);
      note(f);
    }
    return trace;
  }

  bool logged(const std::string& line) const {
    return std::count(h.logLines().begin(), h.logLines().end(), line) > 0;
  }
};

TEST(Wallet, LoadsEveryFieldWithItsDefaultAndClampsADamagedBalance) {
  WalletScene fresh;
  fresh.wallet->LoadPlayerData();
  EXPECT_EQ(fresh.wallet->playerName, "n/a");
  EXPECT_EQ(fresh.wallet->availableCoins, 0);
  EXPECT_EQ(fresh.wallet->levelReached, 0);

  WalletScene s;
  s.prefs.set(keys::playerName, "Ann");
  s.prefs.set(keys::levelReached, 12);
  s.prefs.set(keys::availableMagmaShards, 4);
  s.load(-5, 70);
  EXPECT_EQ(s.wallet->playerName, "Ann");
  EXPECT_EQ(s.wallet->levelReached, 12);
  EXPECT_EQ(s.wallet->availableMagmaShards, 4);
  EXPECT_EQ(s.wallet->availableCoins, 0);
  EXPECT_EQ(s.wallet->availableGems, 70);
  EXPECT_EQ(s.wallet->shownCoins, 0);
  EXPECT_EQ(s.wallet->shownGems, 70);
  EXPECT_TRUE(s.logged("(profile) availableCoins OUT OF RANGE: -5, USING 0"));
}

// The count's timetable: gains wait 1.5 s, then 100 a step every 0.05 s and the rest last;
// spends start at once. The store holds the new balance before the first frame.
TEST(Wallet, CountersStepTowardsTheBalanceThatIsStoredAtOnce) {
  struct Case {
    int32_t start, amount;
    Trace trace;
  };
  const std::vector<Case> cases = {
      {0, 250, {{30, 100}, {31, 200}, {32, 250}}},
      {0, 99, {{30, 99}}},
      {1000, -300, {{0, 900}, {1, 800}, {2, 700}}},
      {1000, -250, {{0, 900}, {1, 800}, {2, 750}}},
      {500, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.amount));
    WalletScene s;
    s.load(c.start);
    ASSERT_TRUE(s.wallet->ModifyPlayerCoins(c.amount));
    EXPECT_EQ(s.wallet->availableCoins, c.start + c.amount);
    EXPECT_EQ(s.prefs.get(keys::availableCoins), c.start + c.amount);
    EXPECT_EQ(s.prefs.get(keys::goldSpentStat), std::max(0, -c.amount));
    EXPECT_EQ(s.wallet->animatingCurrency, c.amount != 0);
    EXPECT_EQ(s.countCoins(c.start, 40), c.trace);
    EXPECT_FALSE(s.wallet->animatingCurrency);
    EXPECT_EQ(s.wallet->runningCounts(), 0);
  }
}

TEST(Wallet, ChangesDuringACountWorkFromTheTrueBalance) {
  WalletScene s;
  s.load(1000, 10);

  // Two 800-coin buys in a row: the second finds 200 and is refused.
  EXPECT_TRUE(s.wallet->ModifyPlayerCoins(-800));
  EXPECT_FALSE(s.wallet->ModifyPlayerCoins(-800));
  EXPECT_TRUE(s.logged("NOT ENOUGH COINS TO BUY THIS!"));
  EXPECT_EQ(s.prefs.get(keys::availableCoins), 200);
  EXPECT_EQ(s.prefs.get(keys::goldSpentStat), 800);

  // A gain, then a gem change and a shard change while the coins count: every save keeps it.
  s.h.step(20, kStep);
  EXPECT_TRUE(s.wallet->ModifyPlayerCoins(250));
  s.h.step(5, kStep);
  EXPECT_TRUE(s.wallet->ModifyPlayerGems(5));
  EXPECT_TRUE(s.wallet->ModifyPlayerShards("glassShards", 2));
  EXPECT_EQ(s.prefs.get(keys::availableCoins), 450);
  EXPECT_EQ(s.prefs.get(keys::availableGems), 15);
  EXPECT_EQ(s.prefs.get(keys::availableGlassShards), 2);

  // A second gain while the first counts: the counter ends on the sum, and the flag stays set
  // until the last count is over.
  s.h.step(10, kStep);
  EXPECT_TRUE(s.wallet->ModifyPlayerCoins(120));
  s.h.step(18, kStep);  // the first gain has counted its 250; the gems and the second gain have not
  EXPECT_EQ(s.wallet->shownCoins, 450);
  EXPECT_EQ(s.wallet->runningCounts(), 2);
  EXPECT_TRUE(s.wallet->animatingCurrency);
  s.h.step(3, kStep);
  EXPECT_EQ(s.wallet->runningCounts(), 1);
  EXPECT_TRUE(s.wallet->animatingCurrency);
  // Loading while a count runs leaves the counter behind by what the count has still to show.
  s.wallet->LoadPlayerData();
  s.h.step(30, kStep);
  EXPECT_FALSE(s.wallet->animatingCurrency);
  EXPECT_EQ(s.wallet->availableCoins, 570);
  EXPECT_EQ(s.wallet->shownCoins, 570);
  EXPECT_EQ(s.wallet->shownGems, 15);
}

// A refused change logs its line, returns false, and neither counts nor saves: the sentinel
// written to the store behind the wallet's back survives.
TEST(Wallet, RefusalsChangeNothing) {
  struct Case {
    const char* what;
    std::string line;
    bool (*change)(PlayerInfoManager&);
  };
  const std::vector<Case> cases = {
      {"coins", "NOT ENOUGH COINS TO BUY THIS!", [](PlayerInfoManager& w) { return w.ModifyPlayerCoins(-300); }},
      {"lowest int", "NOT ENOUGH COINS TO BUY THIS!",
       [](PlayerInfoManager& w) { return w.ModifyPlayerCoins(std::numeric_limits<int32_t>::min()); }},
      {"gems", "NOT ENOUGH GEMS TO BUY THIS!", [](PlayerInfoManager& w) { return w.ModifyPlayerGems(-251); }},
      {"pirate", "NOT ENOUGH PIRATE SHARDS TO BUY THIS!",
       [](PlayerInfoManager& w) { return w.ModifyPlayerShards("pirateShards", -5); }},
      {"cyber", "NOT ENOUGH CYBER SHARDS TO BUY THIS!",
       [](PlayerInfoManager& w) { return w.ModifyPlayerShards("cyberShards", -4); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WalletScene s;
    s.prefs.set(keys::availablePirateShards, 3);
    s.prefs.set(keys::availableCyberShards, 3);
    s.load(250, 250);
    s.prefs.set(keys::levelReached, 77);  // no save may overwrite it
    EXPECT_FALSE(c.change(*s.wallet));
    EXPECT_TRUE(s.logged(c.line));
    EXPECT_EQ(s.prefs.get(keys::levelReached), 77);
    EXPECT_FALSE(s.prefs.has(keys::goldSpentStat));
    EXPECT_FALSE(s.wallet->animatingCurrency);
    EXPECT_EQ(s.wallet->availableCoins, 250);
    EXPECT_EQ(s.wallet->availableGems, 250);
    EXPECT_EQ(s.wallet->availablePirateShards, 3);
    EXPECT_EQ(s.wallet->availableCyberShards, 3);
  }

  WalletScene s;
  EXPECT_FALSE(s.wallet->ModifyPlayerShards("goldShards", 5));
  EXPECT_TRUE(s.logged("(ModifyPlayerShards) INCORRECT SHARD TYPE!"));
  EXPECT_EQ(s.wallet->availableGlassShards + s.wallet->availablePirateShards + s.wallet->availableMagmaShards +
                s.wallet->availableCyberShards,
            0);
}

TEST(Wallet, SumsStopAtTheTopOfTheIntRange) {
  WalletScene s(/*withMenu=*/false);
  s.prefs.set(keys::goldSpentStat, kMax - 5);
  s.load(kMax - 10, kMax - 1);
  EXPECT_TRUE(s.wallet->ModifyPlayerCoins(-100));
  EXPECT_EQ(s.prefs.get(keys::goldSpentStat), kMax);
  EXPECT_TRUE(s.wallet->ModifyPlayerCoins(1000));
  EXPECT_TRUE(s.wallet->ModifyPlayerGems(kMax));
  EXPECT_TRUE(s.wallet->ModifyPlayerShards("magmaShards", kMax));
  EXPECT_TRUE(s.wallet->ModifyPlayerShards("magmaShards", 1));
  EXPECT_EQ(s.prefs.get(keys::availableCoins), kMax);
  EXPECT_EQ(s.prefs.get(keys::availableGems), kMax);
  EXPECT_EQ(s.prefs.get(keys::availableMagmaShards), kMax);
  s.h.step(40, kStep);
  EXPECT_EQ(s.wallet->shownCoins, kMax);
  EXPECT_EQ(s.wallet->shownGems, kMax);
}

}  // namespace
