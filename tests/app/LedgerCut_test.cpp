/*
 * Checks that a store of saved values can be matched to the point in a ledger log where it was
 * saved. The log kRun is parsed into entries, after(k) builds the store as it stands once k of
 * them have been applied, and findCut has to give k back or say why no k fits. The remaining tests
 * spoil one stored key at a time, repeat ids, and feed in malformed lines and negative balances.
 * The tables in after() are worked out by hand from kRun, so a change to one needs the same change
 * in the other.
 */
#include "support/LedgerCut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/CultureFormat.h"

namespace pinrise::ledger {
namespace {

// A run: a daily reward, a match, a skin, an upgrade level, an achievement tier, a quest and an
// offer, with other log lines between them.
constexpr std::string_view kRun =
    "HIGHEST REACHED LEVEL : 0\n"
    "ledger daily 1@2026-06-01 coins=+150\n"
    "ledger match - coins=+300 gems=+70 glassShards=+2\n"
    "(ClaimDailyReward) something else\n"
    "ledger skin ball#2 gems=-60\n"
    "ledger upgrade TripleScoreUpgrade#2 coins=-400\n"
    "ledger achievement gamesPlayed#1 coins=+150\n"
    "ledger quest collectCoins@2026-06-01 gems=+5\n"
    "ledger offer 3@2026-06-01 coins=-100 pirateShards=+10\n";

// Two of the nine lines in kRun do not start with "ledger". They have to be skipped without an
// error, which leaves seven entries.
std::vector<Entry> run() {
  std::vector<std::string> errors;
  std::vector<Entry> entries = parse(kRun, errors);
  EXPECT_TRUE(errors.empty());
  return entries;
}

// Ledger lines give a skin by kind and number, the store by name. Ball 2 has to come out as
// CHROME, the name after() adds to ballsUnlocked from k = 3 on.
std::string skinName(std::string_view kind, int n) {
  if (kind == "ball" && n == 2) return "CHROME";
  return "SKIN" + std::to_string(n);
}

std::string drawn(int day) {
  return platform::formatGeneralDateTime({{2026, 6, day}, 10, 0, 0}, platform::currentCulture());
}

// The store after the first k lines of the run, as the game would leave it.
Stored after(size_t k) {
  // Running totals indexed by k, so k may be 0 to 7. Coins go 0, +150 = 150, +300 = 450, unchanged
  // by the skin, -400 = 50, +150 = 200, unchanged by the quest, -100 = 100.
  const int64_t coins[] = {0, 150, 450, 450, 50, 200, 200, 100};
  const int64_t gems[] = {0, 0, 70, 10, 10, 10, 15, 15};
  Stored s;
  s["availableCoins"] = std::to_string(coins[k]);
  s["availableGems"] = std::to_string(gems[k]);
  // Before its first gain a shard key is absent, not "0", so findCut also has to cope with missing
  // balances.
  if (k >= 2) s["availableGlassShards"] = "2";
  if (k >= 7) s["availablePirateShards"] = "10";
  if (k >= 1) s["lastDailyReward"] = "2026-06-01T10:00:00.0000000+00:00";
  s["ballsUnlocked"] = k >= 3 ? "BLUE,CHROME" : "BLUE";
  // The first level is free and writes no line.
  s["tripleScoreLevel"] = k >= 4 ? "2" : "1";
  if (k >= 5) s["gamesPlayedTier"] = "1";
  s["lastGeneratedQuests"] = drawn(1);
  s["claimedQuests"] = k >= 6 ? "collectCoins" : "";
  s["lastGeneratedOffers"] = drawn(1);
  s["boughtOffers"] = k >= 7 ? "3" : "";
  return s;
}

TEST(LedgerCut, FindsTheCutEveryPrefixOfTheRunLeaves) {
  const std::vector<Entry> entries = run();
  ASSERT_EQ(entries.size(), 7u);
  // Runs to entries.size() inclusive: k = 0 is a store from before the first line, k = 7 one that
  // has them all.
  for (size_t k = 0; k <= entries.size(); ++k) {
    const Cut cut = findCut(entries, after(k), skinName);
    ASSERT_TRUE(cut.lines) << "k = " << k << ": " << cut.why;
    EXPECT_EQ(*cut.lines, k);
  }
  EXPECT_TRUE(findCut(entries, after(7), skinName, /*wholeRun=*/true).lines);
  // The store after six lines is a valid cut, but with wholeRun set a cut short of the last line
  // is refused.
  EXPECT_FALSE(findCut(entries, after(6), skinName, /*wholeRun=*/true).lines);
  // A later day's draw has forgotten the day's purchases and claims.
  Stored nextDay = after(7);
  nextDay["lastGeneratedOffers"] = drawn(2);
  nextDay["boughtOffers"] = "";
  nextDay["lastGeneratedQuests"] = drawn(2);
  nextDay["claimedQuests"] = "";
  EXPECT_TRUE(findCut(entries, nextDay, skinName).lines);
  // A later day claimed whose reward is a chest writes no daily line of its own: its stamp is
  // later than the last daily line.
  nextDay["lastDailyReward"] = "2026-06-02T09:00:00.0000000+00:00";
  EXPECT_TRUE(findCut(entries, nextDay, skinName, /*wholeRun=*/true).lines);
}

TEST(LedgerCut, RefusesAStoreNoCutExplains) {
  struct Case {
    const char* name;
    size_t k;  // the balances of this cut ...
    const char* key;
    const char* value;  // ... with this key stored otherwise
    const char* why;
  };
  // Each case keeps the balances of cut k and contradicts them with one key. In the second, gems
  // are still 70, which fits k = 2, yet CHROME, bought by the third line, is already there. The 60
  // coins match none of the totals 0, 150, 450, 50, 200 and 100.
  const Case cases[] = {
      {"a charge saved without its skin", 3, "ballsUnlocked", "BLUE", "CHROME is not in ballsUnlocked"},
      {"a skin saved without its charge", 2, "ballsUnlocked", "BLUE,CHROME", "CHROME is already in ballsUnlocked"},
      {"an upgrade level saved without its charge", 3, "tripleScoreLevel", "2", "tripleScoreLevel is already 2"},
      {"an achievement paid but its tier lost", 5, "gamesPlayedTier", "0", "gamesPlayedTier is 0"},
      {"a daily reward paid but its day not stamped", 1, "lastDailyReward", "", "lastDailyReward is \"\""},
      {"a quest claimed but not paid", 5, "claimedQuests", "collectCoins", "claimedQuests already holds"},
      {"an offer paid but not marked bought", 7, "boughtOffers", "", "boughtOffers is \"\""},
      {"coins that no prefix sums to", 4, "availableCoins", "60", "is no prefix of the 7 ledger lines"},
      {"shards given twice", 7, "availablePirateShards", "20", "is no prefix"},
  };
  const std::vector<Entry> entries = run();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stored stored = after(c.k);
    stored[c.key] = c.value;
    const Cut cut = findCut(entries, stored, skinName);
    EXPECT_FALSE(cut.lines);
    EXPECT_NE(cut.why.find(c.why), std::string::npos) << cut.why;
  }
}

TEST(LedgerCut, NamesEveryOneTimeIdGivenTwice) {
  std::vector<std::string> errors;
  const std::vector<Entry> entries = parse(
      "ledger daily 2@2026-06-02 gems=+5\n"
      "ledger match - coins=+10\n"
      "ledger match - coins=+10\n"
      "ledger chest golden coins=+40\n"
      "ledger chest golden coins=+40\n"
      "ledger shopchest golden@2026-06-02T10:00:00.0000000+00:00 gems=-30\n"
      "ledger shopchest golden@2026-06-02T10:00:00.0000000+00:00 gems=-30\n"
      "ledger daily 3@2026-06-03 coins=+250\n"
      "ledger daily 2@2026-06-02 gems=+5\n"
      "ledger upgrade LivesUpgrade#1 coins=-500\n"
      "ledger upgrade LivesUpgrade#1 coins=-500\n",
      errors);
  ASSERT_TRUE(errors.empty());
  // Positions count ledger lines from 1, and the repeats need not be adjacent: daily 2 stands at 1
  // and 9. The repeated match, chest and shopchest lines are not reported, since those may recur.
  EXPECT_EQ(duplicates(entries), (std::vector<std::string>{
                                     "daily 2@2026-06-02 given 2 times (ledger lines 1, 9)",
                                     "upgrade LivesUpgrade#1 given 2 times (ledger lines 10, 11)",
                                 }));
}

TEST(LedgerCut, RefusesMalformedLedgerLinesAndNegativeBalances) {
  std::vector<std::string> errors;
  const std::vector<Entry> entries = parse(
      "ledger daily 1@2026-06-01\n"
      "ledger daily 1@2026-06-01 coins=+0\n"
      "ledger daily 1@2026-06-01 coins=150\n"
      "ledger daily 1@2026-06-01 stars=+1\n"
      "ledger daily 1@2026-06-01 coins=+1 coins=+2\n"
      "ledger daily 1@2026-06-01 coins=+-3\n"
      "not a ledger line coins=+5\n"
      "ledger match - coins=+12 cyberShards=-3\n",
      errors);
  // The six errors are a line with no amount, a zero, a missing sign, an unknown currency, a
  // currency given twice and a doubled sign. The seventh line is no ledger line and is skipped
  // silently despite its coins=+5; the eighth is the one entry.
  EXPECT_EQ(errors.size(), 6u);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].amounts, (std::map<std::string, int64_t>{{"coins", 12}, {"cyberShards", -3}}));

  Stored stored{{"availableCoins", "5"}, {"availableGems", "-1"}, {"availableMagmaShards", "-7"}};
  EXPECT_EQ(negativeBalances(stored),
            (std::vector<std::string>{"availableGems is -1", "availableMagmaShards is -7"}));
}

}  // namespace
}  // namespace pinrise::ledger
